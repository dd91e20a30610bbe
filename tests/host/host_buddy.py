"""host_buddy.py: the test host's buddy side of the memo service, learnt from the wire. Per member
the host keeps a buddy list (at most 10, each a Korean and an English ID and a state), memo groups,
the exposure mode with its list, the 떴다 ID permission, member profiles, and suspended IDs; any ID
that is neither a simulated member nor a buddy is unknown. It answers the client's requests under
'U' ("BUDDY|L|", "BUDDY|I|id|", "BUDDY|D|id|", "BUDDY|F|id|", "BUDDY|P|...", "BUDDY|A|O|") with
buddy records under '_' ('L', 'I', 'F', 'P'), and the memo-group requests under 'l' ("LST|",
"INS|$group|", "INS|$group|id|", "DEL|...") with "LST|..." and "INS|..." texts. At login it sends
'P' (the exposure), 'A' (the service on or off) and, with the service on, the list 'L'.

  {"memo": {"members": {...}, "buddy": {
      "buddies": [{"english": "kim", "korean": "김철수", "state": "online"}, {"english": "lee"}],
      "groups": {"학교": ["kim", "lee"]}, "profiles": {"kim": "kim|김철수|..."},
      "suspended": ["bad"], "permission": true, "exposure": "X"},
   "steps": [{"buddy_login": true}, ...]}}
Texts are JSON strings, sent and compared as CP949 bytes. Python 3 standard library only."""

MAX_BUDDIES = 10
MAX_GROUPS = 60
MAX_GROUP_MEMBERS = 30


def cp949(text):
    return text.encode("cp949")


def fields(record):
    return record.split(b"\0", 1)[0].split(b"|")


class BuddyService:
    def __init__(self, config, members, own_id="lumo01"):
        self.members = members  # the memo service's simulated members, by lower-case ID
        self.own_id = own_id.lower()
        self.buddies = [dict(b, state=b.get("state", "offline")) for b in config.get("buddies", [])][:MAX_BUDDIES]
        self.groups = {name: list(ids) for name, ids in config.get("groups", {}).items()}
        self.profiles = dict(config.get("profiles", {}))
        self.suspended = {i.lower() for i in config.get("suspended", [])}
        self.permission = config.get("permission", True)
        self.exposure = config.get("exposure", "X")
        self.exposure_list = config.get("exposure_list", "")

    def known(self, member_id):
        low = member_id.lower()
        return low in self.members or any(low in (b["english"].lower(), b.get("korean", "").lower())
                                           for b in self.buddies)

    def state_of(self, member_id):
        member = self.members.get(member_id.lower())
        if member:
            return member.get("state", "online")
        for buddy in self.buddies:
            if member_id.lower() in (buddy["english"].lower(), buddy.get("korean", "").lower()):
                return buddy["state"]
        return "offline"

    def list_record(self):
        if not self.permission:
            return "L|A|"
        if not self.buddies:
            return "L|0|"
        return "L|%d|" % len(self.buddies) + "".join(
            "%s/%s|" % (b["english"], "O" if self.state_of(b["english"]) == "online" else "X") for b in self.buddies)

    def insert_code(self, member_id):
        low = member_id.lower()
        if not self.permission:
            return None
        if low == self.own_id:
            return "B"
        if low in self.suspended:
            return "S"
        if not self.known(member_id):
            return "F"
        return "O"

    def login_records(self):
        """The buddy records of the login: the exposure, the service state, and the list."""
        exposure = "P|%s|" % self.exposure + (self.exposure_list if self.exposure in ("A", "D") else "")
        records = [exposure, "A|%s|" % ("O" if self.permission else "X")]
        if self.permission:
            records.append(self.list_record())
        return [cp949(r) + b"\0" for r in records]

    def buddy_answer(self, parts):
        """The '_' record for a "BUDDY|..." request, or None."""
        kind = parts[1].decode("latin-1") if len(parts) > 1 else ""
        arg = parts[2].decode("cp949", "replace") if len(parts) > 2 else ""
        if kind == "L":
            return self.list_record()
        if kind == "I":
            code = self.insert_code(arg)
            if code is None:
                return "I|A|"
            if code == "O":
                if any(b["english"].lower() == arg.lower() or b.get("korean", "").lower() == arg.lower()
                       for b in self.buddies):
                    return "I|%s/D|" % arg
                if len(self.buddies) >= MAX_BUDDIES:
                    return "I|%s/U|" % arg
                self.buddies.append({"english": arg, "state": self.state_of(arg)})
                return "I|%s/%s|" % (arg, "O" if self.state_of(arg) == "online" else "X")
            return "I|%s/%s|" % (arg, code)
        if kind == "D":
            self.buddies = [b for b in self.buddies if b["english"].lower() != arg.lower()]
            return None
        if kind == "F":
            if arg.lower() in self.suspended:
                return "F|S|"
            profile = self.profiles.get(arg)
            if profile is None:
                return "F|F|" if not self.known(arg) else "F|N|"
            return "F|Y|" + profile
        if kind == "P":
            self.exposure = arg
            self.exposure_list = b"|".join(parts[3:]).decode("cp949", "replace")
            return "P|%s|" % arg + (self.exposure_list if arg in ("A", "D") else "")
        if kind == "A":
            return None
        return None

    def group_answer(self, parts):
        """The 'l' text for a memo-group request ("LST", "INS", "DEL"), or None."""
        verb = parts[0]
        group = parts[1].decode("cp949", "replace")[1:] if len(parts) > 1 else ""
        member_id = parts[2].decode("cp949", "replace") if len(parts) > 3 else ""
        if verb == b"LST":
            if not self.groups:
                return "LST||"
            return "LST|" + "".join("$%s|" % name + "".join("%s|" % i for i in ids)
                                    for name, ids in self.groups.items())
        if verb == b"INS":
            if not member_id:
                if len(self.groups) >= MAX_GROUPS:
                    return "INS|$%s|U/%s|" % (group, group)
                self.groups.setdefault(group, [])
                return "INS|$%s|O/%s|" % (group, group)
            code = self.insert_code(member_id) or "U"
            ids = self.groups.setdefault(group, [])
            if code == "O" and len(ids) >= MAX_GROUP_MEMBERS:
                code = "U"
            if code == "O" and member_id.lower() not in (i.lower() for i in ids):
                ids.append(member_id)
            return "INS|$%s|%s/%s|" % (group, code, member_id)
        if verb == b"DEL":
            if member_id:
                if group in self.groups:
                    self.groups[group] = [i for i in self.groups[group] if i.lower() != member_id.lower()]
            else:
                self.groups.pop(group, None)
        return None

    def answers(self, letter, record):
        """(letter, CP949 data with its zero) for one request, [] when it is none of the buddy side's."""
        parts = fields(record)
        if letter == "U" and parts[0] == b"BUDDY":
            answer = self.buddy_answer(parts)
            return [("_", cp949(answer) + b"\0")] if answer else []
        if letter == "l" and parts[0] in (b"LST", b"INS", b"DEL"):
            answer = self.group_answer(parts)
            return [("l", cp949(answer) + b"\0")] if answer else []
        return []

    def handles(self, letter, record):
        parts = fields(record)
        return (letter == "U" and parts[0] == b"BUDDY") or (letter == "l" and parts[0] in (b"LST", b"INS", b"DEL"))
