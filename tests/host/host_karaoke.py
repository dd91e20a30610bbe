"""host_karaoke.py: the test host's karaoke service, written from the karaoke service's host texts.
Step {"karaoke": {"song": "/path/of/song.mid", "name": "song.mid"}} of test_host.py serves one
song sung in the client:

  the song list's request ('U', "SING|<number>|") is answered by the song file's download under
  letter 'M' with a plain name (so it lands in the client's download folder, and the driver tells
  the song list 'M' "T|<path>|"), then one record under 'i' ("START|"), on which the song list
  starts the karaoke player;
  every request is printed as "KARAOKE REQUEST <letter> <text>": the player's keep-alive comes as
  'U' "BANG_ACK|", and its end as 'U' "BANG_RESULT|<score>|" or "BANG_CANCEL|", which is printed
  once more as "KARAOKE RESULT <text>" and ends the step.

Python 3 standard library only."""

import host_session as hs


def is_ending(letter, text):
    return letter == "U" and (text.startswith("BANG_RESULT|") or text == "BANG_CANCEL|")


def serve_karaoke(session, model, host):
    """Serves the song until the player's result has come."""
    started = False
    while True:
        letter, data = host.take_any_request(session)
        text = data.split(b"\0", 1)[0].decode("cp949", "replace")
        print("KARAOKE REQUEST %s %s" % (letter, text), flush=True)
        if letter == "U" and text.startswith("SING|") and not started:
            host.send_file(session, {"letter": "M", "name": model.get("name", "song.mid"), "path": model["song"]})
            host.send_record(session, "i", hs.record(["START"]))
            started = True
        elif is_ending(letter, text):
            print("KARAOKE RESULT %s" % text, flush=True)
            return
