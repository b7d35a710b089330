import pytest

from receiver.box import Box


@pytest.fixture(scope="session")
def _receiver():
    return Box()


@pytest.fixture
def box(_receiver):
    """The default receiver, freshly unpacked and booted."""
    _receiver.reset()
    assert _receiver.load("Components.PluginComponent").plugins.warnings == []
    return _receiver
