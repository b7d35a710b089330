"""The Advanced Information Panel."""
