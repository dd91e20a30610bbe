"""test_host_buddy.py: the host's buddy side answers each request with the records the client
reads: the list, inserts with their codes, member information, memo groups kept and changed."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_buddy  # noqa: E402
import host_memo  # noqa: E402


def answer(service, letter, text):
    return [(l, d[:-1].decode("cp949")) for l, d in service.answers(letter, text.encode("cp949") + b"\0")]


class BuddySideTest(unittest.TestCase):
    def setUp(self):
        members = {"kim": {"state": "online"}, "lee": {"state": "offline"}}
        self.service = host_buddy.BuddyService(
            {"buddies": [{"english": "kim"}], "groups": {"학교": ["kim"]}, "suspended": ["bad"],
             "profiles": {"kim": "kim|김철수|"}}, members)

    def test_buddy_requests(self):
        s = self.service
        self.assertEqual(answer(s, "U", "BUDDY|L|"), [("_", "L|1|kim/O|")])
        cases = [("BUDDY|I|lee|", "I|lee/X|"), ("BUDDY|I|LEE|", "I|LEE/D|"), ("BUDDY|I|ghost|", "I|ghost/F|"),
                 ("BUDDY|I|bad|", "I|bad/S|"), ("BUDDY|I|lumo01|", "I|lumo01/B|"),
                 ("BUDDY|F|kim|", "F|Y|kim|김철수|"), ("BUDDY|F|lee|", "F|N|"), ("BUDDY|F|ghost|", "F|F|"),
                 ("BUDDY|P|A|kim/lee|", "P|A|kim/lee|")]
        for request, reply in cases:
            self.assertEqual(answer(s, "U", request), [("_", reply)], request)
        self.assertEqual(answer(s, "U", "BUDDY|D|kim|"), [])
        self.assertEqual(answer(s, "U", "BUDDY|L|"), [("_", "L|1|lee/X|")])
        self.assertEqual(answer(s, "U", "TALK|kim|"), [])

    def test_full_list_and_no_permission(self):
        s = self.service
        for i in range(9):
            s.members["m%d" % i] = {"state": "online"}
            answer(s, "U", "BUDDY|I|m%d|" % i)
        self.assertEqual(answer(s, "U", "BUDDY|I|lee|"), [("_", "I|lee/U|")])
        s.permission = False
        self.assertEqual(answer(s, "U", "BUDDY|L|"), [("_", "L|A|")])
        self.assertEqual(answer(s, "U", "BUDDY|I|lee|"), [("_", "I|A|")])
        self.assertEqual([r[:-1] for r in s.login_records()], [b"P|X|", b"A|X|"])

    def test_memo_groups(self):
        s = self.service
        self.assertEqual(answer(s, "l", "LST|"), [("l", "LST|$학교|kim|")])
        self.assertEqual(answer(s, "l", "INS|$회사|"), [("l", "INS|$회사|O/회사|")])
        self.assertEqual(answer(s, "l", "INS|$회사|ghost|"), [("l", "INS|$회사|F/ghost|")])
        self.assertEqual(answer(s, "l", "INS|$회사|lee|"), [("l", "INS|$회사|O/lee|")])
        self.assertEqual(answer(s, "l", "DEL|$학교|kim|"), [])
        self.assertEqual(answer(s, "l", "LST|"), [("l", "LST|$학교|$회사|lee|")])
        answer(s, "l", "DEL|$학교|")
        answer(s, "l", "DEL|$회사|")
        self.assertEqual(answer(s, "l", "LST|"), [("l", "LST||")])


class PresetTest(unittest.TestCase):
    def test_lee_comes_and_goes_now_and_then(self):
        sent = []

        class Host:
            def send_record(self, session, letter, data):
                sent.append((letter, data))

        class Session:
            pass

        session = Session()
        host_memo.start_preset(session)
        session.memo_greeting = False
        for _ in range(2 * host_memo.PRESET_BUDDY_EVERY):
            host_memo.serve_session_request(Host(), session, "X", b"GO|\0")
        self.assertEqual(sent, [("_", b"E|/lee/O|\0"), ("_", b"E|/lee/X|\0")])


if __name__ == "__main__":
    unittest.main()
