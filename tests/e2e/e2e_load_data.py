#!/usr/bin/env python3
# Uses the built Varimond as a person would, on its own X server without a window manager:
# dismisses the About window, types the parameters, presses "Load Data" with the mouse, picks a
# file in the open dialog, copies the results area and compares the clipboard with the report.
# Usage: e2e_load_data.py <Varimond executable> <source directory> [scenario ...]
# The scenarios (all by default) are "runs" and "comma_locale"; each starts its own X server, so
# that they can run side by side as separate tests.
# Exit status: 0 passed, 1 failed, 77 skipped (Xvfb, xdotool or xclip missing).
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
CONTENT_WIDTH, CONTENT_HEIGHT = 700, 600
ABOUT_SIZE = (545, 400)
ABOUT_TIMER_SECONDS = 4.0

# Centres of the controls, in the control window's content area (below its menu bar).
P_FLD = (190 + 25, 195 + 11)
RY_FLD = (568 + 40, 194 + 11)
CALC_BTN = (46 + 62, 537 + 25)
RESULTS_FLD = (50 + 300, 234 + 145)

# The worked example, with "·" for each blank as it was worked out by hand; the date line is
# checked for its form only.
EXAMPLE_ROWS = [
    "X1···················+.180···········+.250············+.129···············",
    "X2···················+.220···········+.220············+.138···············",
    "X3···················+.140···········+.180············+.072···············",
    "X4···················+.480···········+.470············+.645···············",
]
# out_of_bounds.txt: Vocabulary has beta 1.2 (the one reported), X3 has r -1.5 (never tested).
# Pratt: .22 × 1.2 / .35 = .754286; -1.5 × .14 / .35 = -.6.
OUT_OF_BOUNDS_ROWS = [
    "X1···················+.180···········+.250············+.129···············",
    "Vocabula·············+1.200··········+.220············+.754···············",
    "X3···················+.140···········-1.500···········-.600···············",
    "X4···················+.480···········+.470············+.645···············",
]
INVALID_LINE = "[Out of bounds data. Results invalid.]"


class Failure(Exception):
    pass


def maker_notice(source_dir):
    """kMakerNotice as the engine defines it, its \\x escapes read as UTF-8 bytes."""
    with open(os.path.join(source_dir, "engine", "text", "maker_notice.h"), encoding="utf-8") as header:
        literal = re.search(r'kMakerNotice\[\]\s*=\s*"((?:[^"\\]|\\.)*)"', header.read()).group(1)
    raw = re.sub(rb"\\x([0-9A-Fa-f]{2})", lambda m: bytes([int(m.group(1), 16)]),
                 literal.encode("utf-8"))
    return raw.replace(b'\\"', b'"').replace(b"\\\\", b"\\").decode("utf-8")


def report_body(file_name, rows, notice, invalid=False):
    """Every line of a report after the date line, each ending in a line feed (the area's own
    line break; the report's CR LF)."""
    separator = "=" * 40
    heads = "Model················beta···············r···················Pratt···············"
    assert len(heads) == 80 and all(len(row) == 74 for row in rows)
    lines = [
        "File: " + file_name,
        "",
        separator,
        heads,
        separator,
        *rows,
        separator,
        "·R-sq·=·0.35··········Average·importance·=·.250",
    ]
    if invalid:
        lines.append(INVALID_LINE)
    lines += ["", "··" + notice.replace(" ", "·"), "", ""]
    return "".join(line.replace("·", " ") + "\n" for line in lines)


def check_report_text(actual, bodies, what):
    """The copied text is the reports in order, each a date line followed by its body."""
    text = actual.replace("\r\n", "\n")
    for number, body in enumerate(bodies, 1):
        date_line, _, rest = text.partition("\n")
        if not re.fullmatch(r"Date: \S.*\S  \S.*", date_line):
            raise Failure(f"{what}: report {number} starts with {date_line!r}, not a date line")
        if not rest.startswith(body):
            raise Failure(f"{what}: report {number} differs from the expected one\n"
                          f"expected:\n{body}\ngot:\n{rest[:len(body) + 200]}")
        text = rest[len(body):]
    if text:
        raise Failure(f"{what}: more text after the expected reports: {text!r}")


def die_with_parent():
    """Run in the child: it gets SIGTERM should this script die, even by SIGKILL."""
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    os.setsid()


class XServer:
    def __init__(self, work):
        read_end, write_end = os.pipe()
        self.log = open(os.path.join(work, "xvfb.log"), "w")
        # Xvfb picks a free display itself and writes its number once it listens; -noreset keeps
        # it from resetting, and refusing connections meanwhile, each time its last client leaves.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=self.log, stderr=subprocess.STDOUT,
            preexec_fn=die_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        stop_process(self.process)
        self.log.close()


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Desktop:
    """xdotool and xclip on one display."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def run(self, *args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def visible_windows(self, pid):
        out = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid), "", check=False)
        return [line for line in out.split() if line]

    def geometry(self, window):
        out = self.run("xdotool", "getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def name(self, window):
        return self.run("xdotool", "getwindowname", window, check=False).strip()

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", window)

    def click(self, window, x, y):
        self.run("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")

    def key(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", "--delay", "60", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--clearmodifiers", "--delay", "30", text)

    def set_clipboard(self, text):
        # xclip stays in the background while it owns the selection; it ends when the program
        # takes the clipboard over, or with the X server.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, text=True,
                       env=self.env, timeout=10, check=True)

    def clipboard(self):
        return self.run("xclip", "-selection", "clipboard", "-o", check=False)


def wait_for(condition, what, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


class Varimond:
    def __init__(self, exe, desktop, work, env_extra, label):
        self.desktop = desktop
        self.label = label
        self.log_path = os.path.join(work, f"app-{label}.log")
        self.log = open(self.log_path, "w")
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb", **env_extra)
        env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen([exe], env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        self.control = None
        self.top = 0
        self.about_seen = None

    def windows(self):
        if self.process.poll() is not None:
            raise Failure(f"Varimond ended with status {self.process.returncode}:\n"
                          + open(self.log_path).read())
        return self.desktop.visible_windows(self.process.pid)

    def window_of_size(self, size):
        for window in self.windows():
            try:
                if self.desktop.geometry(window) == size:
                    return window
            except Failure:
                pass  # gone in between
        return None

    def start(self):
        """Waits for the About window, clicks it away and waits for the control window."""
        about = wait_for(lambda: self.window_of_size(ABOUT_SIZE), "the About window")
        self.about_seen = time.monotonic()
        self.desktop.click(about, ABOUT_SIZE[0] // 2, ABOUT_SIZE[1] // 2)

        def control():
            for window in self.windows():
                width, height = self.desktop.geometry(window)
                if width == CONTENT_WIDTH and height > CONTENT_HEIGHT and \
                        self.desktop.name(window) == "Varimond":
                    return window, height
            return None

        self.control, height = wait_for(control, "the control window")
        # The content area lies below the menu bar, which takes the rest of the height.
        self.top = height - CONTENT_HEIGHT
        print(f"[{self.label}] control window {self.control}, content {self.top} px down")

    def click_content(self, place):
        self.desktop.focus(self.control)
        self.desktop.click(self.control, place[0], place[1] + self.top)

    def type_parameters(self, p, r_square):
        self.click_content(P_FLD)
        self.desktop.type(p)
        self.click_content(RY_FLD)
        self.desktop.type(r_square)

    def others(self):
        """Visible windows besides the control window."""
        return [w for w in self.windows() if w != self.control]

    def await_about_timer(self):
        """The About window's timer still brings the control window to the front once, 4 seconds
        after start. A program cannot be told to fire it early, so before the first dialog, which
        it would take the focus from, what is left of the 4 seconds passes; the typing before it
        uses the time."""
        if self.about_seen is not None:
            time.sleep(max(0.0, self.about_seen + ABOUT_TIMER_SECONDS + 0.5 - time.monotonic()))
            self.about_seen = None

    def press_load_data(self):
        """Presses "Load Data" and returns the open dialog's window."""
        self.await_about_timer()
        before = set(self.others())
        self.click_content(CALC_BTN)
        dialog = wait_for(lambda: [w for w in self.others() if w not in before],
                          "the open dialog")[0]
        self.desktop.focus(dialog)
        return dialog

    def choose_file(self, dialog, path):
        before = set(self.windows())
        self.desktop.type(path)
        time.sleep(0.5)
        # The file name completer may have opened a popup of its own: Escape closes only that.
        if [w for w in self.windows() if w not in before]:
            self.desktop.key("Escape")
            wait_for(lambda: not [w for w in self.windows() if w not in before],
                     "the completer popup to close", timeout=5)
            self.desktop.focus(dialog)
        self.desktop.key("Return")
        wait_for(lambda: dialog not in self.windows(), "the open dialog to close")

    def cancel_dialog(self, dialog):
        self.desktop.key("Escape")
        wait_for(lambda: dialog not in self.windows(), "the open dialog to close on Escape")

    def copy_results(self):
        """Selects all of the results area and copies it; returns the clipboard."""
        sentinel = "nothing copied yet"
        self.desktop.set_clipboard(sentinel)
        self.click_content(RESULTS_FLD)
        self.desktop.key("ctrl+a")
        self.desktop.key("ctrl+c")
        return wait_for(lambda: (lambda t: t if t != sentinel else None)(
            self.desktop.clipboard()), "the results on the clipboard")

    def stop(self):
        stop_process(self.process)
        self.log.close()


def scenario_runs(exe, desktop, work, fixtures, notice):
    """One program: the worked example, a cancelled dialog, then an out-of-bounds file."""
    example = report_body("example.txt", EXAMPLE_ROWS, notice)
    bad = report_body("out_of_bounds.txt", OUT_OF_BOUNDS_ROWS, notice, invalid=True)
    app = Varimond(exe, desktop, work, {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}, "C.UTF-8")
    try:
        app.start()
        app.type_parameters("4", ".35")

        app.choose_file(app.press_load_data(), fixtures["example"])
        check_report_text(app.copy_results(), [example], "worked example")
        print("ok: the worked example's report")

        app.cancel_dialog(app.press_load_data())
        check_report_text(app.copy_results(), [example], "cancelled dialog")
        print("ok: a cancelled dialog appends nothing")

        dialog = app.press_load_data()
        before = set(app.others())
        app.choose_file(dialog, fixtures["out_of_bounds"])
        box = wait_for(lambda: [w for w in app.others() if w not in before],
                       "the out-of-bounds message box")[0]
        # Qt's message box offers its text to no tool here (it copies it on Windows only), so the
        # report below, marked invalid, shows which message it was.
        width, height = desktop.geometry(box)
        print(f"ok: a message box ({width}x{height}, {desktop.name(box)!r}) after the "
              "out-of-bounds file")
        desktop.focus(box)
        desktop.key("Return")
        wait_for(lambda: box not in app.windows(), "the message box to close")
        check_report_text(app.copy_results(), [example, bad], "out-of-bounds file")
        print("ok: the out-of-bounds file's report follows, marked invalid")
    finally:
        app.stop()


def scenario_comma_locale(exe, desktop, work, fixtures, notice):
    """The worked example under a locale whose decimal point is a comma."""
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
    if not re.search(r"^de_DE\.utf-?8$", locales, re.IGNORECASE | re.MULTILINE):
        print("SKIP: the de_DE.UTF-8 locale is not generated (tools/install-deps.sh makes it)")
        return
    app = Varimond(exe, desktop, work, {"LC_ALL": "de_DE.UTF-8", "LANG": "de_DE.UTF-8"},
                   "de_DE.UTF-8")
    try:
        app.start()
        app.type_parameters("4", ".35")
        app.choose_file(app.press_load_data(), fixtures["example"])
        check_report_text(app.copy_results(),
                          [report_body("example.txt", EXAMPLE_ROWS, notice)], "de_DE.UTF-8")
        print("ok: under de_DE.UTF-8 the report shows the same numbers with \".\"")
    finally:
        app.stop()


SCENARIOS = {"runs": scenario_runs, "comma_locale": scenario_comma_locale}


def main():
    if len(sys.argv) < 3 or any(name not in SCENARIOS for name in sys.argv[3:]):
        print("usage: e2e_load_data.py <Varimond executable> <source directory> "
              f"[{' | '.join(SCENARIOS)} ...]")
        return 2
    exe, source_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    scenarios = [SCENARIOS[name] for name in sys.argv[3:]] or list(SCENARIOS.values())
    missing = [tool for tool in ("Xvfb", "xdotool", "xclip") if shutil.which(tool) is None]
    if missing:
        print(f"SKIP: {', '.join(missing)} missing; the end-to-end test needs a real X server")
        return SKIP

    fixtures = {
        "example": os.path.join(source_dir, "tests", "fixtures", "example.txt"),
        "out_of_bounds": os.path.join(source_dir, "tests", "e2e", "out_of_bounds.txt"),
    }
    notice = maker_notice(source_dir)
    work = tempfile.mkdtemp(prefix="varimond-e2e-")
    server = None
    # A test runner's timeout ends this script by a signal: clean up on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        server = XServer(work)
        desktop = Desktop(server.display)
        for scenario in scenarios:
            scenario(exe, desktop, work, fixtures, notice)
    except Failure as failure:
        print(f"FAIL: {failure}")
        for name in sorted(os.listdir(work)):
            with open(os.path.join(work, name), errors="replace") as log:
                print(f"--- {name}\n{log.read()}")
        return 1
    finally:
        if server:
            server.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
