// profile_sheet_image.h: CProfileImage (template 118, " 사 진"), the member profile sheet's photo
// page, present while the member looked up has a photo. Shown, it asks the host for the photo
// ("회원사진|" + ID + "|", letter 'b'); the host sends the file and tells the page as it grows ('b'
// records "A" with the file's path, "C" more, "B" complete), and the page paints the picture as it
// arrives. Once complete the picture control shows the file itself.
#pragma once

#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"
#include "client/shell/widgets/paint_static.h"
#include "client/shell/widgets/property_sheet.h"

#include <filesystem>
#include <string>

class CBufferParser;
class CProfileSheet;

class CProfileImage : public CPropertyPage, public animimage::PictureWindow, public CPaintStatic::Source {
public:
    static constexpr UINT IDD = 118;
    static constexpr UINT IDC_PICTURE = 1015;

    explicit CProfileImage(CProfileSheet& sheet);

    // Asks for the photo unless it is loaded.
    BOOL OnSetActive() override;
    // One 'b' record of the photo's transfer.
    void OnPhotoAnswer(const CBufferParser& fields);
    // Forgets the photo: path, loaded flag, target rectangle, picture.
    void Reset();

    bool IsLoading() const { return m_bLoading; }
    bool IsLoaded() const { return m_bLoaded; }
    const std::filesystem::path& GetPhotoPath() const { return m_photoPath; }
    // The picture as far as it has been decoded.
    const QImage& GetPicture() const { return m_holder.picture; }

    // CPaintStatic::Source: the photo once it is complete.
    std::filesystem::path GetPicturePath() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The host's path of the file, held to a bare name inside the download or temporary folder.
    static std::filesystem::path PhotoFile(const std::string& hostPath);

    CProfileSheet& m_sheet;
    CPaintStatic* m_pPicture;
    std::filesystem::path m_photoPath;
    animimage::PictureHolder m_holder;
    bool m_bLoading = false;
    bool m_bLoaded = false;
};
