// sing_dlg.cpp: the karaoke dialog's start, commands, notifications, timers and end.
#include "controls/singbox2/sing_dlg.h"

#include "controls/singbox2/again_dlg.h"
#include "controls/singbox2/level_bar.h"
#include "controls/singbox2/lyric_events.h"
#include "controls/singbox2/lyrics_wnd.h"
#include "controls/singbox2/sing_button.h"
#include "controls/singbox2/sing_controls.h"
#include "controls/singbox2/sing_layout.h"
#include "controls/singbox2/song_back_wnd.h"
#include "platform/com/module_resources.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QPainter>
#include <QPointer>
#include <cstdio>
#include <filesystem>

namespace singbox2 {

namespace {

// Runs one song from opening the devices to leaving the result text. OnInitDialog builds
// everything and sets started_ last; until then, and again once Teardown has set tornDown_,
// WindowProc drops commands and sequencer notifications. Button clicks arrive as posted WM_COMMAND
// messages and go to OnCommand, while sequencer events go to OnGasaEvent, which moves the lyrics
// and samples the microphone. OnSongEnd either stores the score and ends the dialog or rewinds for
// another round. Closing passes through Teardown, which releases the devices and deletes the song
// file.
constexpr UINT_PTR kKeepAliveTimer = 13;
constexpr UINT_PTR kInfoTimer = 777;
constexpr UINT kTenSeconds = 10000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kWipe = 0xFFFF00;
const char* const kBackgrounds[3] = {"AV640.JPG", "AV800.JPG", "AV1024.JPG"};

// The literals here are UTF-8, while the text shown and formatted is CP949, so each literal passes
// through this first.
std::string Korean(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

// The format must take exactly one long. Text beyond 127 bytes is cut by snprintf.
std::string Formatted(const char* utf8Format, long score) {
    char text[128];
    std::snprintf(text, sizeof text, Korean(utf8Format).c_str(), score);
    return text;
}

// The bounds belong to the upper tier: 69 gives low, 70 good, 80 better and 90 best.
const char* Tier(long score, const char* low, const char* good, const char* better, const char* best) {
    return score < 70 ? low : score < 80 ? good : score < 90 ? better : best;
}

} // namespace

UINT SingboxTimerMessage() {
    static const UINT message = RegisterWindowMessage("WM_SINGBOX_TIMER");
    return message;
}

// The layout is picked once from the screen width and stays for the dialog's life; the rectangles
// and pictures are indexed by it.
CSingDlg::CSingDlg(QWidget* parent, SingSession& session)
    : CDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), session_(session),
      layout_(LayoutIndex(KaraokeScreenSize().width())) {
    setObjectName("213");
}

// Covers a dialog deleted without done() having run; after done() the second Teardown returns at
// once.
CSingDlg::~CSingDlg() {
    Teardown();
}

// Ids 3 to 5 map to bars_[0] to bars_[2]; other ids give null, as does a valid id before
// OnInitDialog has made the bars or after Teardown.
CLevelBar* CSingDlg::bar(int id) const {
    return id >= kKeyBar && id <= kVolumeBar ? bars_[id - kKeyBar].get() : nullptr;
}

void CSingDlg::Fail(const char* utf8Message) {
    platform::MessageBox(this, Korean(utf8Message), Korean("Veskaro 노래방"),
                         platform::MB_OK | platform::MB_ICONERROR);
    FailQuietly();
}

// The dialog is closing from inside its first showing, before its modal loop runs: the end is posted.
void CSingDlg::FailQuietly() {
    // The result is set now, but the end waits in the event queue. The QPointer keeps the queued
    // call from touching a dialog deleted in the meantime.
    session_.result = kResultCancel;
    QPointer<CSingDlg> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) {
                self->EndDialog(platform::IDCANCEL);
            }
        },
        Qt::QueuedConnection);
}

// The steps run in order of dependence, and a failing one undoes the MIDI and song steps before
// it, then posts the end. The microphone, once open, is left for Teardown to close. Failures
// return before started_ is set, so no command or notification is handled in the meantime.
BOOL CSingDlg::OnInitDialog() {
    const QSize screen = KaraokeScreenSize();
    setGeometry(DialogRect(layout_, screen));
    if (session_.imageFolder.empty()) {
        Fail("노래방 그림화일을 찾을수 없습니다");
        return TRUE;
    }
    if (!microphone_.Open(GetSafeHwnd())) {
        Fail("마이크 입력기를 찾을수 없습니다");
        return TRUE;
    }
    if (!OpenMidi(GetSafeHwnd())) {
        Fail("미디 연주기를 찾을수 없습니다");
        return TRUE;
    }
    midiOpen_ = true;
    if (!LoadSong(session_.songPath.c_str(), &song_)) {
        CloseMidi();
        // Cleared so that Teardown does not free the song and close MIDI a second time.
        midiOpen_ = false;
        Fail("노래방 음악화일 열기를 실패했습니다");
        return TRUE;
    }
    // A missing background is reported but does not stop the song, unlike the failures around it.
    if (!background_.Load(session_.imageFolder, kBackgrounds[layout_])) {
        platform::MessageBox(this, Korean("그림화일을 찾을 수 없습니다."), "",
                             platform::MB_OK | platform::MB_ICONERROR);
    }
    for (int i = 0; i < 6; ++i) {
        const ButtonSpec& spec = FixedButtons()[i];
        fixed_[i] = std::make_unique<CSingButton>(this, GetSafeHwnd(), spec.id, spec.rect[layout_],
                                                  Bitmap(spec.up[layout_]), Bitmap(spec.down[layout_]));
        fixed_[i]->show();
    }
    CreateStateButtons();
    slides_ = std::make_unique<CSongBackWnd>(this, session_.imageFolder, layout_);
    if (!slides_->Create(song_.categories)) {
        // The song is freed before MIDI is closed, the same order as in Teardown.
        FreeSong();
        CloseMidi();
        midiOpen_ = false;
        FailQuietly();
        return TRUE;
    }
    lyrics_ = std::make_unique<CLyricsWnd>(this, session_.imageFolder, layout_);
    if (!lyrics_->Create()) {
        FreeSong();
        CloseMidi();
        midiOpen_ = false;
        FailQuietly();
        return TRUE;
    }
    for (const int id : {kKeyBar, kTempoBar, kVolumeBar}) {
        bars_[id - kKeyBar] = std::make_unique<CLevelBar>(this, id, LevelBarRect(id, layout_));
        bars_[id - kKeyBar]->show();
    }
    // The bar runs from 0 to 10 with 5 as its middle, so a key shift of 0 shows as 5 and -2 as 3.
    bar(kKeyBar)->SetPosition(keyShift_ + 5);
    bar(kTempoBar)->SetPosition(5);
    bar(kVolumeBar)->SetPosition(kStartVolumeStep);
    PlaySong();
    SetMidiVolume(kStartVolume);
    volumeStep_ = kStartVolumeStep;
    // The background is painted once into this image, at most 1024 × 768, and paintEvent then just
    // copies it.
    offscreen_ = QImage(size().boundedTo(QSize(1024, 768)), QImage::Format_RGB32);
    offscreen_.fill(Qt::white);
    {
        QPainter painter(&offscreen_);
        background_.Paint(painter, offscreen_.rect());
    }
    SetTimer(kKeepAliveTimer, kTenSeconds);
    // From here on WindowProc lets commands and sequencer notifications through.
    started_ = true;
    return TRUE;
}

// Loads a picture on first use and keeps it by number, so the pause toggle, which rebuilds two
// buttons each time, does not read files again. An image that failed to load is kept too and is
// not retried.
QImage CSingDlg::Bitmap(int id) {
    const auto found = bitmaps_.find(id);
    if (found != bitmaps_.end()) {
        return found->second;
    }
    static const int anchor = 0;
    const std::string file = "bitmap-" + std::to_string(id) + ".png";
    const QImage image(QString::fromStdString(
        platform::ModuleResourcePath(&anchor, "SINGBOX2", file, session_.resourceFolder).string()));
    bitmaps_[id] = image;
    return image;
}

// Reads paused_ to choose the pictures, so the flag must hold the new state before the call.
void CSingDlg::CreateStateButtons() {
    const ButtonSpec play = PlayButton(paused_);
    const ButtonSpec stop = StopButton(paused_);
    play_ = std::make_unique<CSingButton>(this, GetSafeHwnd(), play.id, play.rect[layout_],
                                          Bitmap(play.up[layout_]), Bitmap(play.down[layout_]));
    stop_ = std::make_unique<CSingButton>(this, GetSafeHwnd(), stop.id, stop.rect[layout_],
                                          Bitmap(stop.up[layout_]), Bitmap(stop.down[layout_]));
    play_->show();
    stop_->show();
}

LRESULT CSingDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == GasaEventMessage()) {
        const DWORD song = GasaEventSong(wParam);
        // The event carries the serial of its song; one still queued from an earlier song no
        // longer matches the current serial and is dropped. Serial 0 is refused as well.
        if (started_ && !tornDown_ && song != 0 && song == CurrentSongSerial()) {
            OnGasaEvent(GasaEventCode(wParam), lParam);
        }
        return 0;
    }
    switch (msg) {
    case WM_COMMAND:
        if (started_ && !tornDown_) {
            OnCommand(static_cast<int>(LOWORD(wParam)));
        }
        return 0;
    case MM_WIM_DATA:
        microphone_.BufferFull(lParam);
        return 0;
    case WM_TIMER:
        // Both timers do the same work, so while the info timer runs there are extra keep-alives
        // and slide changes.
        if (wParam == kKeepAliveTimer || wParam == kInfoTimer) {
            ::PostMessage(session_.control, SingboxTimerMessage(), 0, 0);
            // The slides do not exist before OnInitDialog creates them or after Teardown.
            if (slides_) {
                slides_->NextSlide();
            }
        }
        return 0;
    default:
        return 0;
    }
}

void CSingDlg::OnCommand(int id) {
    switch (id) {
    case kCmdPlayPause:
        // Destroying the clicked button is possible here because its click was posted: the
        // button's own handler is not waiting on this call.
        play_.reset();
        stop_.reset();
        if (paused_) {
            PlaySong();
        } else {
            PauseSong();
        }
        // Flipped after the sequencer call, which needs the old state, and before
        // CreateStateButtons, which needs the new one.
        paused_ = !paused_;
        CreateStateButtons();
        break;
    case kCmdKeyDown:
    case kCmdKeyUp:
        // The value SetKeyShift returns is stored, not the one asked for, so the bar follows what
        // the sequencer reports.
        keyShift_ = SetKeyShift(keyShift_ + (id == kCmdKeyUp ? 1 : -1));
        bar(kKeyBar)->SetPosition(keyShift_ + 5);
        break;
    case kCmdStop:
        // Ends with IDOK although the song was cancelled; the cancel text in the session is what
        // tells the control.
        session_.result = kResultCancel;
        EndDialog(platform::IDOK);
        break;
    case kCmdTempoDown:
    case kCmdTempoUp: {
        CLevelBar* tempo = bar(kTempoBar);
        const bool down = id == kCmdTempoDown;
        // The bar's position is the limit for the division: at 0 or 10 neither moves. From the
        // middle, five presses change the division by 25 at most either way.
        if (down ? tempo->position() > 0 : tempo->position() < 10) {
            SetDivision(GetDivision() + (down ? -5 : 5));
            tempo->SetPosition(tempo->position() + (down ? -1 : 1));
        }
        break;
    }
    case kCmdVolumeDown:
    case kCmdVolumeUp: {
        const DWORD volume = GetMidiVolume();
        const VolumeStep step =
            id == kCmdVolumeDown ? VolumeDown(volume, volumeStep_) : VolumeUp(volume, volumeStep_);
        if (step.changed) {
            SetMidiVolume(step.volume);
        }
        // Taken even when the volume is unchanged, because at either end of the range the step
        // jumps to 0 or 10.
        volumeStep_ = step.step;
        bar(kVolumeBar)->SetPosition(volumeStep_);
        break;
    }
    default:
        break;
    }
}

void CSingDlg::ShowScore(const std::string& first, const std::string& second) {
    lyrics_->SetLine(1, first, kAlignCentre, 0xFF7D32, kWipe);
    lyrics_->SetLine(2, second, kAlignCentre, 0x8728FF, kWipe);
}

// The meaning of lParam depends on the code: for info and line events it is the address of the
// event's bytes, for syllables it is a duration. The pointer made here must therefore be used just
// in the text cases.
void CSingDlg::OnGasaEvent(WORD code, LPARAM lParam) {
    const auto* event = reinterpret_cast<const std::uint8_t*>(lParam);
    switch (code) {
    case kGasaSongEnd:
        OnSongEnd();
        break;
    case kGasaInfo1:
        // The read is bounded by the end of the loaded lyrics; when no text comes back the line is
        // blanked.
        lyrics_->SetLine(1, InfoText(event, song_.lyricsEnd).value_or(""), kAlignCentre, 0x1EFFFF, kWipe);
        activeLine_ = 1;
        break;
    case kGasaInfo2:
        lyrics_->SetLine(2, InfoText(event, song_.lyricsEnd).value_or(""), kAlignCentre, 0xFFFF1E, kWipe);
        activeLine_ = 2;
        // Keeps slides and keep-alives coming more often during the introduction, until the first
        // lyric line stops it.
        SetTimer(kInfoTimer, kTenSeconds);
        break;
    case kGasaScore: {
        // An interim score: the counters are read but not reset, so singing goes on adding to
        // them.
        const long score = microphone_.score().Score();
        ShowScore(Formatted(" 현재까지의 점수는 %ld점입니다.", score),
                  Korean(Tier(score, "너무 실망말고 더욱 열심히..", "조금만 더.. 잘할수있어 !!",
                              "잘하고있습니다. 계속해 !!", "와!! 만점 방심하지말고..")));
        activeLine_ = 2;
        break;
    }
    case kGasaLineStart:
        KillTimer(kInfoTimer);
        if (activeLine_ == 2) {
            lyrics_->SetLine(1, LineText(event, song_.lyricsEnd).value_or(""), kAlignLeft, kWhite, kWipe);
            lyrics_->SetLine(2, NextLineText(event, song_.lyricsEnd).value_or(""), kAlignRight, kWhite,
                             kWipe);
            activeLine_ = 1;
        } else {
            activeLine_ = 2;
        }
        syllable_ = 0;
        break;
    case kGasaSyllable1:
    case kGasaSyllable2: {
        const DWORD duration = static_cast<DWORD>(lParam);
        lyrics_->StartSyllable(activeLine_, syllable_, duration);
        // The index counts from the start of the line; the second kind of event moves it on by
        // two, so the next wipe begins at the right place.
        syllable_ += code == kGasaSyllable2 ? 2 : 1;
        // A shorter syllable takes no sample and so does not count for or against the singer.
        if (duration >= 100) {
            microphone_.Sample();
        }
        break;
    }
    case kGasaLyricsEnd:
        ShowScore(Korean("점수를 계산중입니다"), Korean("잠깐만 기다려주세요~~"));
        break;
    default:
        break;
    }
}

void CSingDlg::OnSongEnd() {
    const long score = microphone_.score().Score();
    ShowScore(Formatted("당신의 점수는 %ld점입니다.", score),
              Korean(Tier(score, "좀더 분발해 주십시오.", "우수한 실력입니다.", "가수실력 입니다.",
                          "만점!! 빵빠레를 울려 주십시오.")));
    // The question runs its own modal loop, during which this dialog may be closed or deleted.
    // self is tested first, since tornDown_ can be read only from a living object.
    QPointer<CSingDlg> self(this);
    CAgainDlg question(this);
    const int answer = question.DoModal();
    if (!self || tornDown_) {
        return;
    }
    if (answer == platform::IDOK) {
        char result[64];
        // A score of 85 gives "BANG_RESULT|85|".
        std::snprintf(result, sizeof result, "BANG_RESULT|%ld|", score);
        session_.result = result;
        EndDialog(platform::IDOK);
        return;
    }
    // Another round uses the song already loaded. The score counters start afresh, while the
    // volume and its step stay as the singer left them.
    RewindSong();
    microphone_.score().Reset();
    // Playing from the start sets the key and the tempo back; the bars follow.
    keyShift_ = 0;
    bar(kKeyBar)->SetPosition(5);
    bar(kTempoBar)->SetPosition(5);
    PlaySong();
}

// Devices and child windows go before the base class ends the dialog, so nothing is still playing
// when DoModal returns.
void CSingDlg::done(int result) {
    Teardown();
    CDialog::done(result);
}

void CSingDlg::Teardown() {
    if (tornDown_) {
        return;
    }
    // Set before anything is released, so a nested call returns at once and messages arriving
    // meanwhile are ignored.
    tornDown_ = true;
    KillTimer(kKeepAliveTimer);
    KillTimer(kInfoTimer);
    if (midiOpen_) {
        FreeSong();
        CloseMidi();
        midiOpen_ = false;
    }
    microphone_.Close();
    std::error_code error;
    if (!session_.songPath.empty()) {
        // The downloaded song is deleted however the dialog ends, even after a failed start. The
        // error_code form keeps a failed removal from throwing.
        std::filesystem::remove(session_.songPath, error);
    }
    slides_.reset();
    lyrics_.reset();
    for (auto& level : bars_) {
        level.reset();
    }
    for (auto& button : fixed_) {
        button.reset();
    }
    play_.reset();
    stop_.reset();
    background_.Free();
}

void CSingDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Null until OnInitDialog has got through its steps, so a failed start paints nothing.
    if (!offscreen_.isNull()) {
        painter.drawImage(0, 0, offscreen_);
    }
}

} // namespace singbox2
