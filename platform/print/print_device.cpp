// print_device.cpp: the print dialog by device names, printer devices over QPrinter, and the
// recording printer (print_device.h).
#include "platform/print/print_device.h"

#include "platform/text/cp949.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Offers printers by device name and gives documents, pages and text lines to either a QPrinter or
// a recorder in memory. ChoosePrintDevice yields the names, and PrintDevice::Create turns the
// device name into one of two PrintDevice classes, depending on whether a PrintRecorder is alive.
// That recorder is found through a static pointer which its constructor sets and its destructor
// clears. On either kind of device StartDoc comes first, then the page and text calls, then
// EndDoc.
PrintDeviceDialogHook& DeviceHook() {
    static PrintDeviceDialogHook hook;
    return hook;
}

// Returns a reference to the pointer so that PrintRecorder can register itself through it. The
// pointer does not own the recorder.
PrintRecorder*& Recorder() {
    static PrintRecorder* recorder = nullptr;
    return recorder;
}

// A point size on a device of that resolution, in its units (rounded as the class library does).
int PointsToUnits(int points, int dpi) {
    // Adding 36, half of 72, before the division rounds to the nearest unit: 10 points at 300
    // units give 3036 / 72 = 42, where plain division would give 41.
    return (points * dpi + 36) / 72;
}

// The units of a printer: the page layouts place their lines and the chart in device units (lines
// from x = 20, a chart 270 units from the right edge), which leave room for their texts at this
// resolution.
constexpr int kUnitsPerInch = 300;

class QtPrintDevice : public PrintDevice {
public:
    explicit QtPrintDevice(const QString& name) : printer_(QPrinter::HighResolution) {
        printer_.setPrinterName(name);
        printer_.setResolution(kUnitsPerInch);
    }
    // A device that writes a PDF file.
    struct PdfFile {
        QString path;
    };
    explicit QtPrintDevice(const PdfFile& file) : printer_(QPrinter::HighResolution) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(file.path);
        printer_.setResolution(kUnitsPerInch);
    }
    bool Valid() const { return printer_.isValid(); }

    bool StartDoc(const std::string& name) override {
        printer_.setDocName(FromCp949(name));
        // A new document starts with its first page already open, so an EndPage left from an
        // earlier document must not make StartPage add one.
        pageEnded_ = false;
        return painter_.begin(&printer_);
    }
    // The printer opens its first page itself; a further one only when a page follows an ended one,
    // so that a job never ends with a blank page.
    bool StartPage() override {
        // Reads and clears the mark in one step. Over two pages the first StartPage finds false
        // and adds nothing, EndPage sets it, and the second StartPage calls newPage; the last
        // EndPage only sets the mark.
        const bool more = std::exchange(pageEnded_, false);
        return painter_.isActive() && (!more || printer_.newPage());
    }
    bool EndPage() override {
        pageEnded_ = true;
        return painter_.isActive();
    }
    bool EndDoc() override { return painter_.end(); }
    void SelectPointFont(const std::string& face, int points) override {
        QFont font(FromCp949(face));
        // The size is set in pixels, worked out from the printer's own resolution, and kept at 1
        // or more because QFont refuses a pixel size of 0. The painter must be active to take the
        // font, so this has to follow StartDoc.
        font.setPixelSize(std::max(1, PointsToUnits(points, printer_.resolution())));
        painter_.setFont(font);
    }
    // Measured against the printer, not the screen, so the height is in the same units as the
    // positions given to TextOut.
    int LineHeight() const override { return QFontMetrics(painter_.font(), &printer_).height(); }
    void TextOut(int x, int y, const std::string& text) override {
        // Callers give the top of the line while drawText expects the baseline, hence the added
        // ascent.
        painter_.drawText(x, y + QFontMetrics(painter_.font(), &printer_).ascent(), FromCp949(text));
    }
    QPainter* Painter() override { return painter_.isActive() ? &painter_ : nullptr; }
    QSize PageSize() const override {
        return printer_.pageLayout().paintRectPixels(printer_.resolution()).size();
    }

private:
    QPrinter printer_;
    QPainter painter_;
    bool pageEnded_ = false;
};

// Writes each document into the live PrintRecorder's jobs. Without a recorder its document and
// page calls return false and TextOut drops the text.
class RecordingPrintDevice : public PrintDevice {
public:
    explicit RecordingPrintDevice(std::string device) : device_(std::move(device)) {}

    bool StartDoc(const std::string& name) override {
        if (Recorder() == nullptr) {
            return false;
        }
        // The job starts with one empty page, so TextOut has a page to write to from the start and
        // StartPage need not add one.
        Recorder()->jobs.push_back({device_, name, {{}}, false});
        // An index is kept, not a pointer, because a later push_back can move the jobs in memory.
        job_ = Recorder()->jobs.size() - 1;
        return true;
    }
    bool StartPage() override { return Job() != nullptr; }
    bool EndPage() override {
        if (RecordedPrintJob* job = Job()) {
            // Opens the next page at once. Two printed pages make the count go 1, 2, 3, and EndDoc
            // then drops the empty third.
            job->pages.emplace_back();
            return true;
        }
        return false;
    }
    bool EndDoc() override {
        RecordedPrintJob* job = Job();
        if (job == nullptr) {
            return false;
        }
        // A job whose single page is empty keeps it, so a job has at least one page.
        if (job->pages.size() > 1 && job->pages.back().empty()) {
            job->pages.pop_back(); // the page begun by the last EndPage holds nothing
        }
        job->ended = true;
        return true;
    }
    void SelectPointFont(const std::string& face, int points) override {
        face_ = face;
        points_ = points;
    }
    // The line height is just the point size in units, with no font metrics, so results do not
    // depend on the fonts installed.
    int LineHeight() const override { return PointsToUnits(points_, PrintRecorder::kDotsPerInch); }
    QSize PageSize() const override {
        return {PrintRecorder::kDotsPerInch * 17 / 2, PrintRecorder::kDotsPerInch * 11};
    }
    void TextOut(int x, int y, const std::string& text) override {
        if (RecordedPrintJob* job = Job()) {
            job->pages.back().push_back({x, y, text, face_, points_});
        }
    }

private:
    RecordedPrintJob* Job() const {
        // Looked up anew on each call, so a device that outlives its recorder gets null and not a
        // dangling pointer.
        return Recorder() != nullptr && job_ < Recorder()->jobs.size() ? &Recorder()->jobs[job_] : nullptr;
    }
    std::string device_;
    // The largest value lies beyond the end of the job list, which makes Job() return null until
    // StartDoc succeeds.
    std::size_t job_ = static_cast<std::size_t>(-1);
    std::string face_;
    int points_ = 10;
};

} // namespace

PrintDeviceDialogHook SetPrintDeviceDialogHook(PrintDeviceDialogHook hook) {
    return std::exchange(DeviceHook(), std::move(hook));
}

std::optional<PrintDeviceChoice> ChoosePrintDevice(QWidget* parent, const PrintDialogOptions& options) {
    if (DeviceHook()) {
        return DeviceHook()(parent, options);
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    // The options say what to leave out, while Qt's flags say what to show, so each test is
    // reversed. With the default options only the page size flag remains.
    QAbstractPrintDialog::PrintDialogOptions shown = QAbstractPrintDialog::PrintShowPageSize;
    if (!options.noSelection) {
        shown |= QAbstractPrintDialog::PrintSelection;
    }
    if (!options.noPageNumbers) {
        shown |= QAbstractPrintDialog::PrintPageRange;
    }
    if (!options.hidePrintToFile) {
        shown |= QAbstractPrintDialog::PrintToFile;
    }
    dialog.setOptions(shown);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    PrintDeviceChoice choice;
    choice.device = ToCp949(printer.printerName());
    // The dialog leaves only the name in the printer; driver and port come from looking that name
    // up, as its make and model and its location.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    choice.driver = ToCp949(info.makeAndModel());
    choice.port = ToCp949(info.location());
    choice.copies = std::max(1, printer.copyCount());
    return choice;
}

// Only the device name decides; driver and port are accepted but not used.
std::unique_ptr<PrintDevice> PrintDevice::Create(const std::string& /*driver*/, const std::string& device,
                                                 const std::string& /*port*/) {
    if (PrintRecorder* recorder = Recorder()) {
        // Checked before the recorded names, so a name in both lists prints to its PDF file.
        for (const auto& [name, path] : recorder->pdfPrinters) {
            if (name == device) {
                return std::make_unique<QtPrintDevice>(QtPrintDevice::PdfFile{FromCp949(path)});
            }
        }
        const auto& names = recorder->Printers();
        if (std::find(names.begin(), names.end(), device) == names.end()) {
            return nullptr;
        }
        return std::make_unique<RecordingPrintDevice>(device);
    }
    // Without a recorder the name must belong to an installed printer; an empty name does not fall
    // back to the default one.
    if (device.empty() || QPrinterInfo::printerInfo(FromCp949(device)).isNull()) {
        return nullptr;
    }
    auto printer = std::make_unique<QtPrintDevice>(FromCp949(device));
    if (!printer->Valid()) {
        return nullptr;
    }
    return printer;
}

PrintRecorder::PrintRecorder(std::vector<std::string> printers) : printers_(std::move(printers)) {
    Recorder() = this;
}

PrintRecorder::~PrintRecorder() {
    // Clears the pointer and does not bring back an earlier recorder, which is why only one may
    // live at a time.
    Recorder() = nullptr;
}

} // namespace platform
