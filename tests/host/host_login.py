"""host_login.py: the test host's decisions in the login stage: whether a decoded login packet is the
one a script expects, which answer a rule set gives a packet, the answer record as the host sends
it under the service letter 'C', and the script of the "login session" preset that lets a client
log in by just connecting. The frames themselves are test_host.py's. Python 3 standard library only.

Texts given in a script (member IDs, passwords, notice kinds and texts) are JSON strings, sent and
compared as CP949 bytes."""

ANSWERS = "ABCDEF"  # 'A' accepted; 'B' unknown ID, 'C' wrong password, 'D' ID in use, 'E' no guests, 'F' notice


def cp949(text):
    return text.encode("cp949")


def packet_mismatches(packet, expected, system_info_default):
    """What in the decoded packet differs from the expected values: "member_id", "password" and
    "system_info" (whether the system-information record is there, by default system_info_default)."""
    wrong = []
    if "member_id" in expected and packet.member_id != cp949(expected["member_id"]):
        wrong.append("member ID %r, expected %r" % (packet.member_id, expected["member_id"]))
    if "password" in expected and packet.password != cp949(expected["password"]):
        wrong.append("password %r, expected %r" % (packet.password, expected["password"]))
    with_info = expected.get("system_info", system_info_default)
    if (packet.system_info is not None) != with_info:
        wrong.append("system information %s, expected %s" % ("present" if packet.system_info else "absent",
                                                            "present" if with_info else "absent"))
    return wrong


def rule_answer(rules, otherwise, packet):
    """The answer of the first rule whose "member_id" (ASCII case ignored) and "password" (exact)
    match the packet, a field left out matching anything; else the answer otherwise."""
    for rule in rules:
        if "member_id" in rule and packet.member_id.upper() != cp949(rule["member_id"]).upper():
            continue
        if "password" in rule and packet.password != cp949(rule["password"]):
            continue
        return rule
    return otherwise


def answer_record(answer, relogin=False):
    """The record of an answer, with its zero: "A" and the two-character user group type, "F", the
    kind and the text, or the refusal letter alone; each field ends in "|". A re-login's answer
    carries two more fields: the member ID and "0"."""
    letter = answer["answer"]
    if letter not in ANSWERS or len(letter) != 1:
        raise ValueError("unknown answer %r" % letter)
    if letter == "A":
        group = cp949(answer.get("group", ""))
        if len(group) not in (0, 2):
            raise ValueError("a user group type has two characters: %r" % answer["group"])
        fields = [b"A" + group]
    elif letter == "F":
        fields = [b"F", cp949(answer["kind"]), cp949(answer["text"])]
    else:
        fields = [letter.encode("latin-1")]
    if relogin:
        fields += [cp949(answer.get("member_id", "")), b"0"]
    if any(b"|" in field or b"\0" in field for field in fields):
        raise ValueError("an answer field carries '|' or a zero: %r" % answer)
    return b"".join(field + b"|" for field in fields) + b"\0"


PRESET_PASSWORD = "test"


def preset_script():
    """A session a client logs into by just connecting: a banner, the switch sequence, the login
    prompt asking for the system information, then any member ID with the password "test" (and
    GUEST without a password) accepted and anything else refused as a wrong password, however often;
    afterwards the service menu of host_menu.py is served until the client leaves, with both
    mailboxes and both composers of host_mail.py under "편지", every other service under "서비스
    모음" (the list services answered by host_preset_lists.py), and every move's start."""
    import host_mail
    import host_menu

    return [
        {"send": "text", "text": "LumoWin test host\r\n"},
        {"sleep": 0.2},
        {"send": "bytes", "hex": "1b5b393925"},
        {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
        {"login": {"system_info": True,
                   "rules": [{"password": PRESET_PASSWORD, "answer": "A"},
                             {"member_id": "GUEST", "password": "", "answer": "A"}],
                   "otherwise": {"answer": "C"}}},
        {"serve_menu": {"menu": host_menu.preset_pages(host_mail.preset_pages(host_menu.PRESET_MENU)),
                        "start_services": True}},
    ]
