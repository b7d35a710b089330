import subprocess


def test_logic_that_python_cannot_reach(box):
    subprocess.run(["/opt/build/tests/unit_tests", "--gtest_brief=1"], check=True)
