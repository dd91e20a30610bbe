// sing_dlg.h: CSingDlg, the full-screen modal dialog in which a song is sung. It shows the
// background, the slides and the lyrics, offers play and pause, stop, key, tempo and volume with
// three level bars, plays the song through the sequencer and follows its notifications to show
// lyrics and scores, samples the microphone at each sung syllable, and leaves its result text in
// the session: "BANG_RESULT|<score>|" or "BANG_CANCEL|". Every 10 seconds it posts the keep-alive
// message to the control and turns the slide. Notifications of a song already freed are dropped.
#pragma once

#include "controls/singbox2/microphone.h"
#include "controls/singbox2/midi_sequencer.h"
#include "controls/singbox2/song_picture.h"
#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <QImage>
#include <map>
#include <memory>
#include <string>

namespace singbox2 {

class CLevelBar;
class CLyricsWnd;
class CSingButton;
class CSongBackWnd;

// What the control and the dialog share.
struct SingSession {
    HWND control;               // receives WM_SINGBOX_TIMER
    std::string songPath;       // checked by the control to lie in the download folder
    std::string imageFolder;    // "SingBox Image" / "ImagePath"
    std::string resourceFolder; // the program folder, where the button pictures are found
    std::string result;         // left by the dialog
};

constexpr char kResultCancel[] = "BANG_CANCEL|";
// The registered message "WM_SINGBOX_TIMER".
UINT SingboxTimerMessage();

class CSingDlg : public CDialog, public MessageWindow {
public:
    CSingDlg(QWidget* parent, SingSession& session);
    ~CSingDlg() override;

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void done(int result) override;

    int layout() const { return layout_; }
    bool paused() const { return paused_; }
    int volumeStep() const { return volumeStep_; }
    int keyShift() const { return keyShift_; }
    int activeLine() const { return activeLine_; }
    CMicrophone& microphone() { return microphone_; }
    CLyricsWnd* lyrics() const { return lyrics_.get(); }
    CSongBackWnd* slides() const { return slides_.get(); }
    CLevelBar* bar(int id) const;
    const QImage& rendered() const { return offscreen_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Fail(const char* utf8Message);
    void FailQuietly();
    void CreateStateButtons();
    QImage Bitmap(int id);
    void OnCommand(int id);
    void OnGasaEvent(WORD code, LPARAM lParam);
    void OnSongEnd();
    void ShowScore(const std::string& first, const std::string& second);
    void Teardown();

    SingSession& session_;
    int layout_;
    SongLoadResult song_;
    CSongPicture background_;
    QImage offscreen_;
    std::unique_ptr<CSongBackWnd> slides_;
    std::unique_ptr<CLyricsWnd> lyrics_;
    std::unique_ptr<CLevelBar> bars_[3];
    std::unique_ptr<CSingButton> fixed_[6];
    std::unique_ptr<CSingButton> play_;
    std::unique_ptr<CSingButton> stop_;
    std::map<int, QImage> bitmaps_;
    CMicrophone microphone_;
    bool midiOpen_ = false;
    bool started_ = false;
    bool tornDown_ = false;
    bool paused_ = false;
    int keyShift_ = 0;
    int volumeStep_ = 0;
    int activeLine_ = 2;
    std::size_t syllable_ = 0;
};

} // namespace singbox2
