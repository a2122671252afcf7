#!/usr/bin/env python3
"""Serves the page (default build/web) on http://127.0.0.1:PORT/ until Ctrl-C."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Server  # noqa: E402

folder = sys.argv[1] if len(sys.argv) > 1 else "build/web"
port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
if not os.path.exists(os.path.join(folder, "index.html")):
    sys.exit("serve: %s has no page; build it with scripts/web.sh" % folder)
server = Server(folder, port)
print("serve: the game is on %s (Ctrl-C stops)" % server.url(), flush=True)
try:
    server.httpd.serve_forever()
except KeyboardInterrupt:
    pass
finally:
    server.httpd.server_close()
