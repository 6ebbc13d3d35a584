#!/usr/bin/env python3
# Resident memory under a real X server: Varimond once its first window (About) shows, and with its
# control window open after a Load Data run of the worked example, against the bare window once
# shown. Read from /proc: VmRSS (now) and
# VmHWM (the peak). Each program runs a few times; the medians are printed.
# Usage: DISPLAY=:n bench_memory.py RUNS VARIMOND BARE_WINDOW SOURCE_DIR [BARE_TEXT_WINDOW]
# Prints "memory NAME RSS_KIB HWM_KIB" for "varimond-start", "varimond", "bare" and, given the
# bare window with text (bench/bare_text_window.cpp), "bare-text".
import os
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE_SECONDS = 1.0


def resident_kib(pid):
    values = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values["VmRSS"], values["VmHWM"]


def varimond_after_run(e2e, exe, desktop, work, example):
    app = e2e.Varimond(exe, desktop, work, {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}, "bench")
    try:
        app.start()
        app.type_parameters("4", ".35")
        app.choose_file(app.press_load_data(), example)
        e2e.wait_for(lambda: "example.txt" in app.copy_results(), "the report")
        time.sleep(SETTLE_SECONDS)
        return resident_kib(app.process.pid)
    finally:
        app.stop()


def varimond_at_start(e2e, exe, desktop, work):
    app = e2e.Varimond(exe, desktop, work, {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}, "start")
    try:
        e2e.wait_for(lambda: app.window_of_size(e2e.ABOUT_SIZE), "the About window")
        time.sleep(SETTLE_SECONDS)
        return resident_kib(app.process.pid)
    finally:
        app.stop()


def bare_shown(e2e, exe, desktop):
    process = subprocess.Popen([exe], env=dict(desktop.env, QT_QPA_PLATFORM="xcb"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        e2e.wait_for(lambda: desktop.visible_windows(process.pid), "the bare window")
        time.sleep(SETTLE_SECONDS)
        return resident_kib(process.pid)
    finally:
        e2e.stop_process(process)


def main():
    runs, varimond, bare, source_dir = int(sys.argv[1]), *sys.argv[2:5]
    bare_text = sys.argv[5] if len(sys.argv) > 5 else None
    sys.path.insert(0, os.path.join(source_dir, "tests", "e2e"))
    import e2e_load_data as e2e

    desktop = e2e.Desktop(os.environ["DISPLAY"])
    example = os.path.join(source_dir, "tests", "fixtures", "example.txt")
    samples = {"varimond-start": [], "varimond": [], "bare": []}
    if bare_text:
        samples["bare-text"] = []
    with tempfile.TemporaryDirectory(prefix="varimond-bench-") as work:
        for _ in range(runs):
            samples["varimond-start"].append(varimond_at_start(e2e, varimond, desktop, work))
            samples["varimond"].append(varimond_after_run(e2e, varimond, desktop, work, example))
            samples["bare"].append(bare_shown(e2e, bare, desktop))
            if bare_text:
                samples["bare-text"].append(bare_shown(e2e, bare_text, desktop))
    for name, values in samples.items():
        rss = statistics.median(v[0] for v in values)
        hwm = statistics.median(v[1] for v in values)
        print(f"memory {name} {rss:.0f} {hwm:.0f}")


if __name__ == "__main__":
    main()
