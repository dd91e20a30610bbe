"""host_web.py: the test host's side of the browser host control's pages. Step {"web": {...}} of
test_host.py serves the client until its move command "END...":

  a move command ('N') named in "hints" is answered by the Go hint ('6'): the page may come now;
  a page or picture request ('m', the name or the picture's reference and its zero) is answered by
  the file of "files" under that text, else under its last path part, as a download under 'm' into
  the picture folder ("!!!" name) whose header carries "stamp" (ten digits, two-digit year first),
  which the driver writes into the page's ".ltm" stamp file; an unknown name prints "MISSING <text>";
  an upload list ('R', "count|path|...|") prints "UPLOAD <text>".
Every request is printed as test_host.py prints it, pages and pictures also as "SENT <name>".

The model, as JSON: {"hints": ["WEBPAGE"], "stamp": "0612010000",
"files": {"news.htm": "/path/news.htm", "/img/a.gif": "/path/a.gif"}}. Python 3 standard library only."""

import os
import tempfile

import host_mail
import host_session as hs

# The web page of `scripts/run`'s session: whatever page the web service asks for, this one answers.
PRESET_PAGE_NAME = "veskaro.htm"
PRESET_PAGE = """<html><head><meta http-equiv="Content-Type" content="text/html; charset=euc-kr">
<title>Veskaro 인터넷</title></head>
<body style="font-family: sans-serif; background: #eef3fb">
<h1 style="color: #1f5fd9">Veskaro 인터넷</h1>
<p>테스트 호스트가 보낸 웹 페이지입니다.</p>
<p>인터넷 서비스의 첫 화면입니다.</p>
</body></html>
"""


def file_for(files, text):
    """The local file that answers a request text: by the whole text, else by its last part."""
    if text in files:
        return files[text]
    name = text.replace("\\", "/").rsplit("/", 1)[-1]
    for key, path in files.items():
        if key.replace("\\", "/").rsplit("/", 1)[-1].lower() == name.lower():
            return path
    return None


def serve(session, step, helpers):
    """Serves the pages of the step until the client's move command "END..."."""
    model = step["web"]
    state = host_mail.Mailbox({})
    stamp = model.get("stamp", "0612010000")
    while True:
        request = host_mail.next_request(session, state, helpers)
        if request is None:
            raise helpers.Failure("the client left while its pages were served")
        letter, text = request
        if letter == "N":
            if text.startswith("END"):
                return
            if text in model.get("hints", []):
                helpers.send_control(session, "D", hs.HINT, "A")
                host_mail.await_ack(session, state, helpers)
        elif letter == "m":
            path = file_for(model.get("files", {}), text)
            if path is None:
                print("MISSING %s" % text, flush=True)
                continue
            name = text.replace("\\", "/").rsplit("/", 1)[-1]
            helpers.send_file(session, {"letter": "m", "name": "!!!" + name, "path": path,
                                        "time": hs.file_time(stamp)})
            print("SENT %s" % name, flush=True)
        elif letter == "R":
            print("UPLOAD %s" % text, flush=True)


def preset_page_path():
    """The preset page as a file of its own, written once per host."""
    global _preset_path
    if _preset_path is None:
        folder = tempfile.mkdtemp(prefix="lumowin-web-")
        _preset_path = os.path.join(folder, PRESET_PAGE_NAME)
        with open(_preset_path, "wb") as f:
            f.write(PRESET_PAGE.encode("cp949"))
    return _preset_path


_preset_path = None


def preset_request(host, session, letter, data):
    """The web service's page request ('m') of the preset session: answered with the preset page."""
    if letter != "m":
        return False
    host.send_file(session, {"letter": "m", "name": "!!!" + PRESET_PAGE_NAME, "path": preset_page_path(),
                             "time": hs.file_time("0612010000")})
    return True
