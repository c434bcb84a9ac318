#!/usr/bin/env python3
"""Velmora's development server: remote configuration, house adverts, promotion videos and
push messages on a loopback port, for running the game and its tests against.

    python3 tools/devserver/devserver.py --port 8765 --root /tmp/velmora-server

It makes its videos with ffmpeg's test pattern source on start (nothing is downloaded) and
prints "listening on http://127.0.0.1:PORT" once it answers. Paths:

    /config                   the remote configuration (JSON object, keys in order)
    /ads?unit=U               the house rewarded videos {"videos": [{"id", "url"}]}
    /videos/NAME.mp4          a video
    /subscribe?topic=T        {"token": "..."}
    /messages?topic=T&after=N {"messages": [...]} with id > N
    /control?path=P&mode=M    how P answers from now on: ok, 404, 429 (&retry=S), malformed,
                              slow (&seconds=S), cut (half the body, then the line drops)
    /control?config=JSON      replaces the configuration answer (URL-encoded JSON object)
    /control?message=JSON     queues a push message (URL-encoded JSON object)
    /control?reset=1          back to the answers it started with
"""
import argparse
import json
import os
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

PROMOS = [(1, "Velmora Towers"), (2, "Velmora Rivers")]
HOUSE = ["house1"]


# H.264 in MP4, as a store's adverts come: the desktop's FFmpeg and every browser play it.
def make_video(path, seconds, pattern):
    if os.path.exists(path):
        return
    subprocess.run(
        ["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
         f"{pattern}=size=320x180:rate=30", "-t", str(seconds), "-pix_fmt", "yuv420p",
         "-c:v", "libx264", "-profile:v", "baseline", "-movflags", "+faststart",
         path + ".tmp.mp4"], check=True)
    os.replace(path + ".tmp.mp4", path)


class State:
    def __init__(self, root, base):
        self.lock = threading.Lock()
        self.root = root
        self.base = base
        self.reset()

    def reset(self):
        base = self.base
        self.modes = {}
        self.messages = []
        promo = ";".join(f"{i}-{base}/videos/promo{i}.mp4-"
                         f"https://play.google.com/store/apps/details?id=games.velmora.p{i}-{name}"
                         for i, name in PROMOS)
        # "adduration" is left at its default on purpose: the game must apply the rest.
        self.config = {"ad_inhouse": promo, "backupnetwork": "1"}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    state = None

    def log_message(self, fmt, *args):  # quiet: tests read the game's log, not ours
        pass

    def send(self, status, body, kind="application/json", headers=None, cut=False):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        # The browser game is served from another origin (its own page server): it may read
        # these answers, and the headers the game acts on beyond the simple ones.
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Expose-Headers", "Retry-After")
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        if cut:
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(body)

    def do_GET(self):
        url = urlparse(self.path)
        query = {k: v[-1] for k, v in parse_qs(url.query).items()}
        if url.path == "/control":
            return self.control(query)
        with self.state.lock:
            mode = dict(self.state.modes.get(url.path, {"mode": "ok"}))
        kind = mode["mode"]
        if kind == "slow":
            time.sleep(float(mode.get("seconds", "2")))
        if kind == "404":
            return self.send(404, b'{"error": "not found"}')
        if kind == "429":
            return self.send(429, b'{"error": "too many requests"}',
                             headers={"Retry-After": mode.get("retry", "60")})
        if kind == "malformed":
            return self.send(200, b'{"ad_inhouse": "1-a-b-c", "backupnetwork": ')
        status, body, content = self.answer(url.path, query)
        self.send(status, body, content, cut=kind == "cut")

    def answer(self, path, query):
        state = self.state
        if path == "/config":
            with state.lock:
                return 200, json.dumps(state.config).encode(), "application/json"
        if path == "/ads":
            videos = [{"id": h, "url": f"{state.base}/videos/{h}.mp4"} for h in HOUSE]
            return 200, json.dumps({"videos": videos}).encode(), "application/json"
        if path.startswith("/videos/"):
            name = os.path.basename(path)
            file = os.path.join(state.root, "videos", name)
            if name.endswith(".mp4") and os.path.isfile(file):
                with open(file, "rb") as f:
                    return 200, f.read(), "video/mp4"
            return 404, b"{}", "application/json"
        if path == "/subscribe":
            return 200, json.dumps({"token": "dev-" + query.get("topic", "")}).encode(), "application/json"
        if path == "/messages":
            after = int(query.get("after", "0") or 0)
            with state.lock:
                due = [m for m in state.messages if m["id"] > after]
            return 200, json.dumps({"messages": due}).encode(), "application/json"
        return 404, b"{}", "application/json"

    def control(self, query):
        state = self.state
        with state.lock:
            if "reset" in query:
                state.reset()
            if "path" in query:
                state.modes[query["path"]] = {k: v for k, v in query.items() if k != "path"}
            if "config" in query:
                state.config = json.loads(query["config"])
            if "message" in query:
                message = json.loads(query["message"])
                message["id"] = len(state.messages) + 1
                state.messages.append(message)
        self.send(200, b'{"ok": true}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8765, help="0 picks a free one")
    parser.add_argument("--root", default="/tmp/velmora-devserver", help="where the videos go")
    parser.add_argument("--mode", action="append", default=[],
                        help="PATH=MODE from the start, e.g. /config=429")
    args = parser.parse_args()
    os.makedirs(os.path.join(args.root, "videos"), exist_ok=True)
    for number, _ in PROMOS:
        make_video(os.path.join(args.root, "videos", f"promo{number}.mp4"), 2, "testsrc")
    for house in HOUSE:
        make_video(os.path.join(args.root, "videos", f"{house}.mp4"), 3, "smptebars")
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    Handler.state = State(args.root, base)
    for item in args.mode:
        path, _, mode = item.partition("=")
        Handler.state.modes[path] = {"mode": mode}
    print(f"listening on {base}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
