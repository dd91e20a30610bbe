"""host_goprob.py: the test host's Go problem service, written from the problem service's host texts.
Step {"goprob": {...}} of test_host.py serves the problem control until the client's move command
named by "until" (default "GOPROB_DONE"):

  "DEATHLIST|<level>|<first>|<count>|" ('U') is answered by one 'L' record in three pieces ('E', 'E',
  'G'): the level's rows numbered from <first> on, at most <count>, under the model's titles;
  "<level>|<name>|" ('S') by the download of that problem file into the picture folder ("!!!" name,
  letter 'N'), after which the driver tells the control 'N' "B|path|size|"; a name the model does not
  hold is answered 'Q' "A|<missing text>|";
  "GOAHEAD|" ('U') is only logged, as "GOPROB GOAHEAD";
  a move command ('N') named in "events" sends that event's records: {"send": "Q", "fields": [...]}
  (a dialog text), {"send": "K", "fields": [...]} (content, dropped by the control) or {"send": "5"}
  (the end of the service: an empty record under letter '5', which the driver hands the service window).

Every request is printed as "GOPROB REQUEST <letter> <text>".

The model, as JSON: {"levels": {"1": [["1", "column 1", "column 2", "x1110001.dtp"], ...]},
"titles": ["번호", "등급", "유형"], "files": {"x1110001.dtp": "/path/of/the/file.dtp"},
"events": {"CUE": [...]}, "until": "GOPROB_DONE"}. Python 3 standard library only."""

import host_session as hs

TITLES = ["번호", "등급", "유형"]
MISSING = "문제 파일이 없습니다"


def number_of(text):
    """The row number a list row starts with (0 when it is not a number)."""
    digits = ""
    for c in text:
        if not c.isdigit():
            break
        digits += c
    return int(digits) if digits else 0


def death_list(level, rows, titles=None):
    """A "DEATHLIST" record: the level, the row count, three titles, then four fields per row."""
    fields = ["DEATHLIST", str(level), str(len(rows))] + list(titles or TITLES)
    for row in rows:
        if len(row) != 4:
            raise ValueError("a problem row has four fields: %r" % (row,))
        fields += row
    return hs.record(fields)


def thirds(data):
    """data in three pieces (fewer only when it is shorter than three bytes)."""
    step = max(1, -(-len(data) // 3))
    return [data[at:at + step] for at in range(0, len(data), step)]


class Problems:
    """The problem lists and files of the model."""

    def __init__(self, model):
        self.levels = {int(level): rows for level, rows in model.get("levels", {}).items()}
        self.titles = model.get("titles", TITLES)
        self.files = model.get("files", {})

    def page(self, level, first, count):
        rows = sorted(self.levels.get(level, []), key=lambda row: number_of(row[0]))
        return [row for row in rows if number_of(row[0]) >= first][:max(0, count)]

    def answer(self, letter, text):
        """("data", letter, [pieces]) and ("file", name, path) answers to a request."""
        fields = text.split("|")
        if letter == "U" and fields[0] == "DEATHLIST" and len(fields) >= 4:
            level, first, count = (int(field) for field in fields[1:4])
            return [("data", "L", thirds(death_list(level, self.page(level, first, count), self.titles)))]
        if letter == "S" and len(fields) >= 2:
            name = fields[1]
            if name in self.files:
                return [("file", name, self.files[name])]
            return [("data", "Q", [hs.record(["A", MISSING])])]
        return []


def send_pieces(session, host, letter, pieces):
    """Service data under letter: control 'E' naming it, then the pieces, the last with 'G'."""
    host.send_control(session, "E", letter.encode("latin-1") + b"***", "C")
    host.check(host.expect_ack(session), {"four": letter + "***"})
    for index, piece in enumerate(pieces):
        sub = "G" if index + 1 == len(pieces) else "E"
        session.send(host.hf.data_frame(session.conn_type, ord(letter), piece, ord(sub)))
    host.expect_ack(session)


def send_event(session, host, step):
    if step.get("send") == "5":
        send_pieces(session, host, "5", [b""])  # the service ends; the session goes on
        return
    send_pieces(session, host, step["send"], [hs.record(step["fields"])])


def serve_goprob(session, model, host):
    """Serves the problem model until the move command named by "until"."""
    until = model.get("until", "GOPROB_DONE")
    events = model.get("events", {})
    problems = Problems(model)
    while True:
        letter, data = host.take_any_request(session)
        text = data.split(b"\0", 1)[0].decode("cp949", "replace")
        print("GOPROB REQUEST %s %s" % (letter, text), flush=True)
        if letter == "N":
            if text == until:
                return
            for step in events.get(text, []):
                send_event(session, host, step)
            continue
        if letter == "U" and text == "GOAHEAD|":
            print("GOPROB GOAHEAD", flush=True)
            continue
        for answer in problems.answer(letter, text):
            if answer[0] == "file":
                host.send_file(session, {"letter": "N", "name": "!!!" + answer[1], "path": answer[2]})
            else:
                send_pieces(session, host, answer[1], answer[2])
