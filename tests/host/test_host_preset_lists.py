#!/usr/bin/env python3
"""Tests of host_preset_lists.py: which model answers each list node of the preset session's menu,
and the move commands that open and end a list service."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import host_boards  # noqa: E402
import host_forum  # noqa: E402
import host_kwd  # noqa: E402
import host_login  # noqa: E402
import host_menu  # noqa: E402
import host_pds  # noqa: E402
import host_preset_lists as hp  # noqa: E402


class Host:
    Failure = Exception

    def __init__(self):
        self.sent = []

    def send_control(self, session, letter, four, sub):
        self.sent.append((letter, four, sub))

    def expect_ack(self, session):
        return None

    def check(self, frame, step):
        pass


class Session:
    pass


def preset_menu():
    return host_menu.merged_menu(host_login.preset_script()[-1]["serve_menu"]["menu"])


class PresetLists(unittest.TestCase):
    def test_every_list_node_of_the_preset_menu_has_its_model(self):
        menu = preset_menu()
        for page, model in [("TOP.BBS", host_boards.BoardHost), ("TOP.NOTICE", host_boards.BoardHost),
                            ("TOP.SVC.PDS", host_pds.PdsHost), ("TOP.SVC.FORUM", host_forum.Forum),
                            ("TOP.SVC.MBBS", host_forum.Forum), ("TOP.SVC.GIBO", host_kwd.KwdHost),
                            ("TOP.SVC.KWD", host_kwd.KwdHost), ("TOP.SVC.NEWSLIST", host_kwd.KwdHost),
                            ("TOP.SVC.SONG", host_kwd.KwdHost), ("TOP.NEWS.TODAY", None),
                            ("TOP.SVC.RERIV", None), ("TOP.MAIL.RMAIL", None)]:
            with self.subTest(page=page):
                model_type = type(hp.model_for(hp.node_of(menu, page)))
                self.assertIs(model_type, type(None) if model is None else model)

    def test_a_move_opens_a_list_and_a_move_elsewhere_ends_it(self):
        host, session, menu = Host(), Session(), preset_menu()
        self.assertFalse(hp.preset_request(host, session, menu, "U", b"PERM|\0"))
        self.assertTrue(hp.preset_request(host, session, menu, "N", b"TOP.SVC.PDS\0"))
        self.assertEqual(host.sent, [("D", b"H***", "A")])
        self.assertIsInstance(session.list_model, host_pds.PdsHost)
        self.assertFalse(hp.preset_request(host, session, menu, "N", b"TOP.NEWS\0"))
        self.assertIsNone(session.list_model)
        self.assertFalse(hp.preset_request(host, session, menu, "L", b"H|3|0|\0"))


if __name__ == "__main__":
    unittest.main()
