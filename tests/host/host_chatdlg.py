"""host_chatdlg.py: the chat world's answers to the member's look-ups (the steps of a chat world in
host_chat.py that this module serves): a request of the client checked byte for byte, then the
host's list records or dialog answer. Python 3 standard library only.

  {"answer": "W|0|", "letter": "U", "records": [spec, ...], "pieces": 1}
      the request is checked, then one list delivery of the records; a spec is
        [field, ...]                     one record of these fields
        {"roster": 500}                  "WR|nick0499 id0499,...,nick0000 id0000,|" (reverse ID order)
        {"audience": 12, "roster": 3}    "GR|12|3|nick0002 id0002,...|"
        {"page": [first, count], "kind": "A", "state": "N"}
                                         the list header "A|N|" and one record of count lines
  {"answer": "USE|", "text": "이용시간은 ..."}
      the request is checked, then the host's text as a DIALOG answer under 'Q' (the answers of
      "USE|", "MAIL|", "TAIL|", "U|nick|", "A|id|" and the stop records)
  {"member": "MINSU", "record": "MINSU,김민수,...,LOGOUT 21:00"}
      "PF|MINSU|" checked, then the DIALOG answer "A|||<two head lines>\n<record>|" under 'Q'
      (a record without "LOGOUT" carries two usage fields)
"""

import host_chat as hc
import host_session as hs


def roster_text(count):
    """count "nickNNNN idNNNN," items in reverse ID order, so the client has to sort them."""
    return "".join("nick%04d id%04d," % (i, i) for i in range(count - 1, -1, -1))


def page_text(first, count):
    return "".join("user%d name%d menu%d\n" % (i, i, i) for i in range(first, first + count))


def records(spec):
    """The records of one spec, as bytes."""
    if isinstance(spec, list):
        return hs.record(spec)
    if "audience" in spec:
        return hs.record(["GR", str(spec["audience"]), str(spec["roster"]), roster_text(spec["roster"])])
    if "roster" in spec:
        return hs.record(["WR", roster_text(spec["roster"])])
    if "page" in spec:
        first, count = spec["page"]
        return hs.record([spec.get("kind", "A"), spec.get("state", "N")]) + hs.record([page_text(first, count)])
    raise ValueError("an answer record of no known form: %r" % (spec,))


def handles(step):
    return "answer" in step or "member" in step


def run(world, step):
    host, session = world.host, world.session
    if "answer" in step:
        hc.expect(host, session, step["answer"], step.get("letter", "U"))
        if "text" in step:
            world.send("Q", ["A", "", "", step["text"]])
            return
        data = b"".join(records(spec) for spec in step.get("records", []))
        hc.send_pieces(host, session, hc.LIST_LETTER, data, step.get("pieces", 1))
        return
    hc.expect(host, session, "PF|%s|" % step["member"])
    # Two head lines before the record: the client reads the record from line 2 on.
    world.send("Q", ["A", "", "", "# 회원 정보 검색 결과입니다\n" + "-" * 40 + "\n" + step["record"]])
