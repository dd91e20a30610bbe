// print_device.h: printing by device, as the class library's print dialog and printer device
// contexts offer it: the dialog answers with the device, driver and port names of the chosen printer
// and the number of copies; a device made from those names takes documents, pages, fonts of a point
// size and lines of text. The dialog goes through a hook, and a recording printer stands in for the
// real ones in tests (it keeps every job's pages and lines). Texts are CP949. User-interface thread.
#pragma once

#include <QFont>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QWidget;

namespace platform {

// The print dialog's options (not the set-up variant).
struct PrintDialogOptions {
    bool noSelection = true;     // no selection button
    bool noPageNumbers = true;   // no page range
    bool copiesInDevice = true;  // the copies are kept in the device's settings
    bool hidePrintToFile = true; // no print-to-file box
};

struct PrintDeviceChoice {
    std::string device; // the printer's name
    std::string driver;
    std::string port;
    int copies = 1;
};

using PrintDeviceDialogHook =
    std::function<std::optional<PrintDeviceChoice>(QWidget* parent, const PrintDialogOptions& options)>;

// Installs hook (an empty one restores the real dialog) and returns the one it replaces.
PrintDeviceDialogHook SetPrintDeviceDialogHook(PrintDeviceDialogHook hook);

// The print dialog over parent; nothing when the member cancels.
std::optional<PrintDeviceChoice> ChoosePrintDevice(QWidget* parent, const PrintDialogOptions& options);

// A printer device context.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    // The device of those names, or null when it cannot be made (no such printer).
    static std::unique_ptr<PrintDevice> Create(const std::string& driver, const std::string& device,
                                               const std::string& port);

    virtual bool StartDoc(const std::string& name) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    // A font of that face and point size on this device, selected for the text that follows.
    virtual void SelectPointFont(const std::string& face, int points) = 0;
    // The height of a line of the selected font, in device units.
    virtual int LineHeight() const = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // The painter of the current document for drawing other than text (null on a recording
    // device, which keeps text only).
    virtual QPainter* Painter() { return nullptr; }
    // The printable width in device units (0 on a recording device).
    virtual int PageWidth() const { return 0; }
};

// A printer line as the recording printer keeps it.
struct RecordedPrintLine {
    int x = 0;
    int y = 0;
    std::string text;
    std::string face;
    int points = 0;
};

struct RecordedPrintJob {
    std::string device;
    std::string name;
    std::vector<std::vector<RecordedPrintLine>> pages;
    bool ended = false;
};

// While it lives, PrintDevice::Create makes recording devices for the named printers (and nothing
// for any other name); their jobs are kept here. One at a time. The device has 600 units per inch.
class PrintRecorder {
public:
    explicit PrintRecorder(std::vector<std::string> printers);
    ~PrintRecorder();
    PrintRecorder(const PrintRecorder&) = delete;
    PrintRecorder& operator=(const PrintRecorder&) = delete;

    static constexpr int kDotsPerInch = 600;
    const std::vector<std::string>& Printers() const { return printers_; }
    std::vector<RecordedPrintJob> jobs;
    // Printers (by name) that print for real into a PDF file (CP949 path) instead of being recorded.
    std::vector<std::pair<std::string, std::string>> pdfPrinters;

private:
    std::vector<std::string> printers_;
};

} // namespace platform
