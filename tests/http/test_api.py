"""The HTTP API end to end: every command, every error status, the token, the Host check, a page
of another origin, and the event stream's order and timing."""
import json
import os
import socket
import subprocess
import time
import unittest
from urllib.parse import parse_qs, urlsplit

from host import Host
from remote_client import row

BIG = 70 * 1024


class Api(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.host = Host().__enter__()
        cls.remote = cls.host.remote()

    @classmethod
    def tearDownClass(cls):
        cls.host.__exit__(None, None, None)

    def setUp(self):
        self.remote.clear_now()
        self.remote.strip(True)

    def test_commands_change_the_show_as_they_say(self):
        r = self.remote
        count = len(r.state()["rows"])
        steps = [
            (lambda: r.show(2), lambda s: row(s, 2)["onAir"] and 170 < row(s, 2)["secondsLeft"] <= 180),
            (lambda: r.hide(2), lambda s: not row(s, 2)["onAir"] and row(s, 2)["secondsLeft"] is None),
            (lambda: r.strip(False), lambda s: s["strip"]["shown"] is False),
            (lambda: r.strip(True), lambda s: s["strip"]["shown"] is True),
            (lambda: r.text("臨時ニュース\nです", 2),
             lambda s: row(s, "テキスト")["text"] == "臨時ニュースです" and row(s, "テキスト")["minutes"] == 2),
            (lambda: r.cut_in("割り込みです"), lambda s: s["cutIn"]["text"] == "割り込みです" and row(s, "割り込み")["onAir"]),
            (lambda: r.end_cut_in(), lambda s: s["cutIn"] is None),
            (lambda: r.add_item("新しい行\n二行目", 4),
             lambda s: row(s, count + 1)["text"] == "新しい行\r\n二行目" and row(s, count + 1)["minutes"] == 4),
            (lambda: r.change_item(count + 1, "変更\r後", 7),
             lambda s: row(s, count + 1)["text"] == "変更\r\n後" and row(s, count + 1)["minutes"] == 7),
            (lambda: r.delete_item(count + 1), lambda s: len([x for x in s["rows"] if x["kind"] == "item"]) == count),
            (lambda: r.show(1), lambda s: row(s, 1)["onAir"]),
            (lambda: r.clear(), lambda s: not any(x["onAir"] for x in s["rows"])),
            (lambda: r.show(3), lambda s: row(s, 3)["onAir"]),
            (lambda: r.clear_now(), lambda s: not any(x["onAir"] for x in s["rows"])),
        ]
        version = r.state()["version"]
        for index, (act, holds) in enumerate(steps):
            answer = act()
            self.assertTrue(holds(answer), f"step {index}: {answer}")
            self.assertGreater(answer["version"], version, f"step {index}")
            version = answer["version"]
            shown = {name: value for name, value in answer.items() if name != "saved"}
            self.assertEqual(r.state(), shown, f"step {index}: GET /api/state gives the answer's state")

    def test_an_edit_naming_its_caption_is_refused_once_the_entry_holds_another(self):
        if not self.host.real:
            self.skipTest("the test host's show gives its entries no ids")
        r = self.remote
        n = len([x for x in r.state()["rows"] if x["kind"] == "item"]) + 1
        r.add_item("最初")
        added = r.add_item("二番目")
        first, second = row(added, n)["id"], row(added, n + 1)["id"]
        before = r.state()["rows"]
        for method, path, body, status in [  # entry n holds `first`
                ("DELETE", f"/api/items/{n}?id={second}", None, 409),
                ("PUT", f"/api/items/{n}", {"text": "x", "id": second}, 409),
                ("DELETE", f"/api/items/{n}?id=x", None, 400),
                ("PUT", f"/api/items/{n}", {"text": "x", "id": "1"}, 400)]:
            with self.subTest(method=method, path=path, body=body):
                self.assertEqual(r.request(method, path, body=body).json()["error"]["status"], status)
        self.assertEqual(r.state()["rows"], before, "nothing changed")
        self.assertEqual(row(r.call("PUT", f"/api/items/{n + 1}", {"text": "変えた", "id": second}), n + 1)["text"], "変えた")
        self.assertEqual(row(r.call("DELETE", f"/api/items/{n}", {"id": first}), n)["id"], second, "moved up with its id")
        r.delete_item(n)

    def test_texts_are_cut_to_the_longest_caption(self):
        cases = [("あ" * 600, 500), ("a" * 1500, 1000), ("😀" * 600, 500 * 2)]  # an emoji is two UTF-16 units
        for text, units in cases:
            state = self.remote.text(text)
            self.assertEqual(len(row(state, "テキスト")["text"].encode("utf-16-le")) // 2, units)

    def test_refused_requests(self):
        bad_utf8 = b'{"text": "\xff\xfe", "minutes": 1}'
        cases = [
            # (method, path, JSON body, raw body, headers, token?, status)
            ("GET", "/api/state", None, None, {}, False, 401),
            ("GET", "/api/state", None, None, {"Authorization": "Bearer wrong-token-0123456789abcd"}, True, 401),
            ("GET", "/api/state", None, None, {"Authorization": "Basic " + "dGVzdA=="}, True, 401),
            ("POST", "/api/show/1", None, None, {"Origin": "http://evil.example", "Content-Type": "text/plain"}, False, 401),
            ("GET", "/api/state", None, None, {"Host": "evil.example"}, True, 400),
            ("GET", "/", None, None, {"Host": f"rebound.example:{self.host.port}"}, True, 400),
            ("GET", "/api/state", None, None, {"Host": f"127.0.0.1:{self.host.port + 1}"}, True, 400),
            ("POST", "/api/show/99", None, None, {}, True, 404),
            ("POST", "/api/show/x", None, None, {}, True, 404),
            ("POST", "/api/show/0", None, None, {}, True, 404),
            ("DELETE", "/api/items/99", None, None, {}, True, 404),
            ("GET", "/api/nothing", None, None, {}, True, 404),
            ("GET", "/../../Kirunner.ini", None, None, {}, True, 404),
            ("GET", "/secret.txt", None, None, {}, True, 404),
            ("GET", "/api/show/1", None, None, {}, True, 405),
            ("POST", "/", None, None, {}, True, 405),
            ("POST", "/api/text", None, b"not json", {}, True, 400),
            ("POST", "/api/text", None, b'{"text": "x"', {}, True, 400),
            ("POST", "/api/text", [1, 2], None, {}, True, 400),
            ("POST", "/api/text", {"minutes": 5}, None, {}, True, 400),
            ("POST", "/api/text", {"text": ""}, None, {}, True, 400),
            ("POST", "/api/text", {"text": "\r\n"}, None, {}, True, 400),
            ("POST", "/api/text", {"text": "a\u0000b"}, None, {}, True, 400),
            ("POST", "/api/cutin", {"text": "x", "minutes": 0}, None, {}, True, 400),
            ("POST", "/api/cutin", {"text": "x", "minutes": 60001}, None, {}, True, 400),
            ("POST", "/api/items", {"text": "x", "minutes": 1.5}, None, {}, True, 400),
            ("POST", "/api/items", {"text": "x", "minutes": "5"}, None, {}, True, 400),
            ("PUT", "/api/items/1", {"text": "x", "minutes": -3}, None, {}, True, 400),
            ("POST", "/api/strip", {}, None, {}, True, 400),
            ("POST", "/api/strip", {"shown": 1}, None, {}, True, 400),
            ("POST", "/api/text", None, bad_utf8, {}, True, 400),
            ("POST", "/api/items", None, b"x" * BIG, {}, True, 413),
        ]
        before = self.remote.state()["rows"]
        for method, path, body, raw, headers, token, status in cases:
            with self.subTest(method=method, path=path, headers=headers, body=body or raw):
                answer = self.remote.request(method, path, body=body, raw_body=raw, headers=headers, token=token)
                self.assertEqual(answer.status, status, answer.body[:200])
                error = answer.json()["error"]
                self.assertEqual(error["status"], status)
                self.assertTrue(error["ja"] and error["en"])
                self.assertIsNone(answer.header("Access-Control-Allow-Origin"))
                if status == 401:
                    self.assertEqual(answer.header("WWW-Authenticate"), "Bearer")
        self.assertEqual(self.remote.state()["rows"], before, "no refused request changed the show")

    def test_every_name_and_address_of_this_machine_is_a_host(self):
        port = self.host.port
        names = ["127.0.0.1", f"127.0.0.1:{port}", f"localhost:{port}", "LOCALHOST", f"[::1]:{port}",
                 f"{socket.gethostname()}:{port}", f"{socket.gethostname().upper()}.local"]
        # The addresses of this machine's interfaces, as a phone on the LAN names them.
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
            try:
                probe.connect(("192.0.2.1", 9))  # no datagram is sent: this only picks an interface
                names.append(f"{probe.getsockname()[0]}:{port}")
            except OSError:
                pass
        for name in names:
            with self.subTest(name):
                self.assertEqual(self.remote.request("GET", "/api/state", headers={"Host": name}).status, 200)

    def test_no_page_of_another_origin_may_read_or_preflight(self):
        preflight = self.remote.request("OPTIONS", "/api/show/1", token=False, headers={
            "Origin": "http://evil.example", "Access-Control-Request-Method": "POST",
            "Access-Control-Request-Headers": "authorization"})
        self.assertNotEqual(preflight.status, 200)
        for name in ("Access-Control-Allow-Origin", "Access-Control-Allow-Headers", "Access-Control-Allow-Methods"):
            self.assertIsNone(preflight.header(name))

    def test_a_client_that_asks_before_its_body_is_told_to_send_it(self):
        body = '{"text": "Expect の後の本文", "minutes": 2}'.encode()
        with socket.create_connection((self.remote.host, self.remote.port), timeout=10) as connection:
            connection.sendall((f"POST /api/text HTTP/1.1\r\nHost: 127.0.0.1:{self.host.port}\r\n"
                                f"Authorization: Bearer {self.host.token}\r\nExpect: 100-continue\r\n"
                                f"Content-Length: {len(body)}\r\n\r\n").encode())
            self.assertEqual(connection.recv(4096), b"HTTP/1.1 100 Continue\r\n\r\n")
            connection.sendall(body)
            self.assertTrue(connection.recv(4096).startswith(b"HTTP/1.1 200 OK"))
        self.assertEqual(row(self.remote.state(), "テキスト")["text"], "Expect の後の本文")

    def test_a_stalled_program_is_answered_503(self):
        self.host.operate("stall 1")
        try:
            answer = self.remote.request("POST", "/api/show/1")
            self.assertEqual(answer.status, 503)
            self.assertEqual(answer.header("Retry-After"), "1")
        finally:
            self.host.operate("stall 0")

    def test_the_page_is_served_without_the_token(self):
        for path, kind in [("/", "text/html"), ("/index.html", "text/html"), ("/app.js", "text/javascript"),
                           ("/app.css", "text/css")]:
            answer = self.remote.request("GET", path, token=False)
            self.assertEqual(answer.status, 200, path)
            self.assertTrue(answer.header("Content-Type").startswith(kind), path)
            self.assertEqual(answer.header("X-Content-Type-Options"), "nosniff")
        page = self.remote.request("GET", "/", token=False)
        self.assertIn("frame-ancestors 'none'", page.header("Content-Security-Policy"))
        self.assertIn("今すぐ消去".encode(), page.body)
        self.assertNotIn(b"http://", page.body.replace(b'http-equiv', b''), "nothing is fetched from elsewhere")

    def test_a_port_in_use_is_told_and_nothing_listens(self):
        if self.host.real:
            self.skipTest("starts a second host")
        second = subprocess.run([os.environ["WINE_RUN"], os.environ["WINE_PREFIX"], os.environ["HTTP_HOST_EXE"],
                                 "--port", str(self.host.port)], capture_output=True, text=True, timeout=120,
                                stdin=subprocess.DEVNULL)
        self.assertEqual(second.returncode, 1)
        self.assertIn(f"HTTP: cannot listen on 127.0.0.1 port {self.host.port} (error 10048), no web remote", second.stdout)
        self.assertEqual(self.remote.request("GET", "/api/state").status, 200, "the first one goes on")

    def test_refusals_are_told_at_most_once_a_second_per_kind(self):
        if self.host.real:
            self.skipTest("reads the host's standard output")
        for _ in range(30):
            self.remote.request("GET", "/api/state", token=False)
        time.sleep(2.5)
        lines = [l for l in self.host.drain() if "requests refused: no token" in l]
        self.assertGreaterEqual(len(lines), 1)
        counted = sum(int(l.split()[1]) for l in lines)
        self.assertGreaterEqual(counted, 30)
        self.assertLess(len(lines), 30, "one line per second, not one per request")

    def test_the_overlay_stream_sends_its_lane_and_each_new_caption(self):
        key = self.host.view_key or self.skipTest("the program has no view key")
        reader = self.remote.events(20, f"/api/overlay?view={key}", token=False)
        try:
            first = reader.next_event()
            self.assertEqual((reader.status_line(), first[1], first[3]["version"], first[3]["lane"]),
                             ("HTTP/1.1 200 OK", "overlay", first[2], 1))
            for act, text, from_blank in [(lambda: self.remote.show(1), "開演まであと5分です", False),
                                          (lambda: self.remote.cut_in("割り込みです"), "割り込みです", True)]:
                act()
                caption = None
                while not caption or caption["text"] != text:
                    event = reader.next_event()
                    self.assertIsNotNone(event, f"{text} reached the overlay")
                    caption = event[3]["caption"]
                self.assertTrue(caption["fromBlank"] or not from_blank, "a cut-in clears the lane first")
            if not self.host.real:  # the seconds left tick on; the overlay's document stays the same
                reader.until = time.monotonic() + 2.5
                self.assertIsNone(reader.next_event())
        finally:
            reader.close()


class EventStream(unittest.TestCase):
    def test_events_follow_every_change_in_order_and_tick_while_on_air(self):
        with Host() as host:
            remote = host.remote()
            remote.clear_now()
            reader = remote.events(12)
            try:
                first = reader.next_event()
                self.assertIsNotNone(first, "the stream starts with the state")
                self.assertEqual(reader.status_line(), "HTTP/1.1 200 OK")
                self.assertEqual(first[2], first[3]["version"])
                answer = remote.show(1)
                seen = reader.next_event()
                self.assertTrue(row(seen[3], 1)["onAir"])
                self.assertGreaterEqual(seen[2], answer["version"])
                # While on air: about one event a second, each counting down.
                ticks = [reader.next_event() for _ in range(3)]
                self.assertTrue(all(ticks), "events keep coming while something is on air")
                lefts = [row(t[3], 1)["secondsLeft"] for t in [seen] + ticks]
                self.assertEqual(lefts, sorted(lefts, reverse=True))
                self.assertLess(lefts[-1], lefts[0])
                ids = [seen[2]] + [t[2] for t in ticks]
                self.assertEqual(ids, sorted(ids))
                # A change at the PC reaches the stream too.
                host.operate("hide 1")
                while True:
                    event = reader.next_event()
                    self.assertIsNotNone(event, "the change at the PC arrived")
                    if not row(event[3], 1)["onAir"]:
                        break
                # Nothing on air, nothing changes: the stream stays quiet.
                reader.until = time.monotonic() + 2.5
                self.assertIsNone(reader.next_event())
            finally:
                reader.close()


class Lanes(unittest.TestCase):
    def test_each_command_reaches_its_lane_and_others_are_refused(self):
        with Host() as host:
            host.operate("lanes 2")  # not on the real program, whose lanes are its settings'
            cases = [  # (path, body, status, what the answer holds)
                ("strip", {"shown": False, "lane": 2}, 200, lambda s: [x["shown"] for x in s["lanes"]] == [True, False]),
                ("cutin", {"text": "x", "lane": 2}, 200, lambda s: s["lanes"][1]["cutIn"] and s["cutIn"]["lane"] == 2),
                ("text", {"text": "x"}, 200, lambda s: row(s, "テキスト")["lane"] == 1),
                ("clearnow", {"lane": 3}, 404, lambda e: e["error"]["ja"] == "そのレーンはありません"),
                ("strip", {"shown": True, "lane": 5}, 400, lambda e: e["error"]["ja"] == "レーンは1から4の番号で指定してください"),
            ] + [(path, body, 400, lambda e: True) for path, body in [
                ("text", {"text": "x", "lane": "2"}), ("cutin", {"text": "x", "lane": 1.5}), ("endcutin", {"lane": 0}),
                ("clear", {"lane": None})]]
            for path, body, status, holds in cases:
                answer = host.remote().request("POST", "/api/" + path, body=body)
                self.assertEqual((answer.status, True), (status, holds(answer.json())), f"{path} {body}")


@unittest.skipUnless(os.environ.get("KIRUNNER_SOURCE_URL"), "no alert source without a name (with-program.sh)")
class AlertSource(unittest.TestCase):
    def test_its_row_names_only_the_host_and_its_watch_sends_no_events(self):
        address = urlsplit(os.environ["KIRUNNER_SOURCE_URL"])
        with Host() as host:
            remote = host.remote()
            reader = remote.events(60)
            source = {"text": ""}
            while "取得できません" not in source["text"]:  # its look failed; the next is in an hour
                event = reader.next_event()
                self.assertIsNotNone(event, "the source's row tells its failed look")
                source = next(r for r in event[3]["rows"] if r["kind"] == "source")
            self.assertTrue(source["text"].startswith(address.hostname + "　"), source["text"])
            told = json.dumps(event[3], ensure_ascii=False) + remote.request("GET", "/api/state").body.decode()
            for secret in [address.username, address.password, parse_qs(address.query)["apiKey"][0]]:
                self.assertNotIn(secret, told)
            reader.until = time.monotonic() + 5  # watching, nothing on air, nothing changes: no event
            self.assertIsNone(reader.next_event())
            remote.show(1)
            reader.until = time.monotonic() + 5
            event = reader.next_event()
            reader.close()
            self.assertTrue(event and row(event[3], 1)["onAir"], "a change is sent")


if __name__ == "__main__":
    unittest.main()
