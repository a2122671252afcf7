"""A headless Chromium driven through its DevTools protocol over a pipe (no websocket needed), and a
tiny local web server for the page."""
import base64
import fcntl
import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

# Files a web server would send compressed; the others (PNG) are compressed already.
COMPRESSED_TYPES = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg", ".css")


class Server:
    """Serves a folder on 127.0.0.1 on a free port, in a thread, gzip'd where the browser takes it (as a
    web host would, so the bytes counted are the ones a phone downloads). While `offline` is set it
    answers nothing and counts the requests that reached it."""

    def __init__(self, folder, port=0):
        self.offline = False
        self.refused = []  # paths asked for while offline
        self.served = []  # (path, bytes sent) for every answered request
        self.lock = threading.Lock()
        self._gzipped = {}
        handler = functools.partial(_Handler, directory=folder, server_state=self)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)

    def gzipped(self, path):
        """The file's gzip'd bytes, made once per version of the file."""
        st = os.stat(path)
        key = (path, st.st_mtime_ns, st.st_size)
        with self.lock:
            if key not in self._gzipped:
                with open(path, "rb") as f:
                    self._gzipped[key] = gzip.compress(f.read(), 9, mtime=0)
            return self._gzipped[key]

    def start(self):
        self.thread.start()
        return self

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}

    def __init__(self, *args, server_state, **kwargs):
        self.state = server_state
        super().__init__(*args, **kwargs)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        if self.state.offline:
            with self.state.lock:
                self.state.refused.append(self.path)
            self.close_connection = True
            return  # no answer at all: the connection just closes
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return self.send_error(404)
        st = os.stat(path)
        # A tag of the file's exact version: a date has whole seconds, and a file rewritten within the
        # second it was served would pass for unchanged.
        tag = '"%x-%x"' % (st.st_mtime_ns, st.st_size)
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            self._count(0)
            return
        packed = path.endswith(COMPRESSED_TYPES) and "gzip" in self.headers.get("Accept-Encoding", "")
        if packed:
            body = self.state.gzipped(path)
        else:
            with open(path, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", tag)
        if packed:
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        self.wfile.write(body)
        self._count(len(body))

    def _count(self, sent):
        with self.state.lock:
            self.state.served.append((self.path, sent))

    def log_message(self, *args):
        pass


class Browser:
    """One headless Chromium with one page; call() sends a command and waits for its answer."""

    def __init__(self, width, height, scale):
        binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if not binary:
            raise RuntimeError("chromium is not installed")
        self.profile = tempfile.mkdtemp(prefix="pinfall-chromium-")
        # No GPU here: WebGL is drawn in software, which Chromium now asks to be allowed by name.
        args = [binary, "--headless=new", "--disable-gpu", "--enable-unsafe-swiftshader", "--disable-quic",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-default-apps", "--disable-extensions", "--mute-audio",
                "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
                "--window-size=%d,%d" % (width, height), "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def wire():  # the protocol pipe is fd 3 (commands in) and fd 4 (answers out)
            # Moved above both first, so neither end is overwritten or left closing on exec.
            high = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_browser_r, from_browser_w)]
            for fd, target in zip(high, (3, 4)):
                os.dup2(fd, target)
                os.close(fd)

        self.proc = subprocess.Popen(args, preexec_fn=wire, close_fds=False, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.console = []
        self.received = {}  # request id -> [url, bytes over the wire], while the network is watched
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True, session=False)[
            "sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.resize(width, height, scale)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=5)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, session=True, timeout=30, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"].get("message")))
                return reply.get("result", {})
            self._event(reply)

    def _read(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise TimeoutError("the browser did not answer")
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its protocol pipe")
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(line)

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", [])))
        elif method == "Network.responseReceived":
            self.received[params["requestId"]] = [params["response"]["url"], 0]
        elif method == "Network.loadingFinished" and params["requestId"] in self.received:
            self.received[params["requestId"]][1] = params.get("encodedDataLength", 0)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def cpu_seconds(self):
        """CPU time used so far by the browser's GPU process and by its page renderers (Linux /proc)."""
        tick = os.sysconf("SC_CLK_TCK")
        stats = {}
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/stat" % pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    args = f.read().decode(errors="replace")
            except OSError:
                continue
            stats[int(pid)] = (int(fields[1]), (int(fields[11]) + int(fields[12])) / tick, args)
        used = {"gpu": 0.0, "renderer": 0.0}
        family = {self.proc.pid}
        for _ in range(4):  # the browser, its zygotes and their children
            family |= {pid for pid, (ppid, _, _) in stats.items() if ppid in family}
        for pid in family - {self.proc.pid}:
            _, seconds, args = stats[pid]
            if "--type=gpu-process" in args:
                used["gpu"] += seconds
            elif "--type=renderer" in args:
                used["renderer"] += seconds
        return used

    def network(self, offline=False, latency_ms=0, down_bits=0, up_bits=0):
        """Chromium's network emulation for the page: offline, or a link of that round trip and speeds
        (0: unthrottled)."""
        self.call("Network.enable")
        self.call("Network.emulateNetworkConditions", offline=offline, latency=latency_ms,
                  downloadThroughput=down_bits / 8 if down_bits else -1,
                  uploadThroughput=up_bits / 8 if up_bits else -1)

    def evaluate(self, expression, wait=False):
        """The value of a JavaScript expression; with wait, of the promise it gives."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def navigate(self, url):
        self.console.clear()
        self.call("Page.navigate", url=url)

    def touch(self, x, y):
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def resize(self, width, height, scale):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=True)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
