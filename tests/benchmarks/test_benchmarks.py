"""Each benchmark, once and at a small size, so that one that breaks fails here. No figure is judged."""

from pathlib import Path

import pytest

import measure

BENCHMARKS = sorted(path.stem for path in Path(measure.__file__).parent.glob("*.py") if path.stem != "measure")


@pytest.mark.parametrize("name", BENCHMARKS)
def test_a_benchmark_runs_to_its_figures(box, monkeypatch, capsys, name):
    monkeypatch.setattr(measure, "QUICK", True)
    measure.run(name, box)
    figures = [line for line in capsys.readouterr().out.splitlines() if "(at most" in line or "(at least" in line]
    assert figures, f"{name} printed no figure"
