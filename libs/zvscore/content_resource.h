// content_resource.h: the resources that carry page content rather than media: object streams of
// backs and pages (kinds 0, 1), frame-definition files (100), texts for list boxes, fields and frame
// scripts (3, 4, 5) and object units (90). Each turns its data, downloaded or found in the cache,
// into objects, a frame, a text or a unit.
#pragma once

#include "zvscore/resource.h"

#include <cstddef>
#include <memory>
#include <string>

class CFrameObj;
class CZVMLArchive;
class COCLUnit;

// The whole file and a terminating zero; null when it cannot be read.
std::unique_ptr<char[]> ReadWholeFile(const char* path);

// Collects a download's bytes in a growing buffer (the handle while it lasts).
class CStrBufResource : public CResource {
public:
    // Downloads past this many bytes fail (state 7): a host cannot make the engine hold any amount.
    static void SetMaxBufferBytes(std::size_t bytes) { s_nMaxBytes = bytes; }
    static std::size_t GetMaxBufferBytes() { return s_nMaxBytes; }

    int RES_OnLineDecode(const char* data, int length) override;
    int RES_OnLineDecodeEnd() override;
    int MakeResourceHandle() override;
    int FreeResourceHandle() override;

protected:
    // The bytes received, zero-terminated; null when there is no buffer.
    const char* GetBuffer() const { return m_pBuffer ? m_pBuffer->c_str() : nullptr; }
    std::size_t GetBufferSize() const { return m_pBuffer ? m_pBuffer->size() : 0; }
    // Releases the object that asked for the load; the resource may be deleted by it, so this is
    // always the last step.
    void UnregistLoader();
    // A failed load: state 7, and the cached copy goes so that it is not reused.
    void FailAndDropCacheCopy();

private:
    static std::size_t s_nMaxBytes;
    std::unique_ptr<std::string> m_pBuffer;
};

class CContainerResource : public CStrBufResource {
public:
    void SetFrame(CFrameObj* frame) { m_pFrame = frame; }
    CFrameObj* GetFrame() const { return m_pFrame; }

    int RES_OnLineDecodeEnd() override;
    int RES_LocalDecode(const char* path) override;
    int LoadContainer(CZVMLArchive& ar);

private:
    CFrameObj* m_pFrame = nullptr;
};

class CZVSResource : public CStrBufResource {
public:
    CZVSResource() { SetWriteThrough(); }

    int RES_OnLineDecodeEnd() override;
    int RES_LocalDecode(const char* path) override;
    int LoadFrameText(const char* text);
};

class CTextResource : public CStrBufResource {
public:
    int RES_OnLineDecodeEnd() override;
    int RES_LocalDecode(const char* path) override;
    void SetTextToObject(const char* text);
};

class COCLResource : public CResource {
public:
    ~COCLResource() override;

    int RES_OnLineDecodeEnd() override;
    int RES_LocalDecode(const char* path) override;
    int MakeResourceHandle() override;
    int FreeResourceHandle() override;
    int LoadOCLUnit(const char* path);

private:
    // Moves the downloaded file from the pictures slot into the units slot, replacing the old copy.
    bool MoveToUnitSlot(char* path);

    COCLUnit* m_pUnit = nullptr;
};
