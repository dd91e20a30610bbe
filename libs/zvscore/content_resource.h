// content_resource.h: the resources that carry page content rather than media: object streams of
// backs and pages (kinds 0, 1), frame-definition files (100), texts for list boxes, fields and frame
// scripts (3, 4, 5) and object units (90). Each turns its data, downloaded or found in the cache,
// into objects, a frame, a text or a unit.
#pragma once

#include "zvscore/resource.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CFrameObj;
class CZVMLObj;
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
    // Releases these objects; the same holds: the resource may be gone afterwards.
    void UnregistLoaders(std::vector<CZVMLObj*> loaders);
    // The objects that wait for the content, in the order they asked. What an object does with the
    // content may change the list, so each is looked up again (Holds) before it is served.
    std::vector<CZVMLObj*> WaitingObjects();
    bool Holds(CZVMLObj* obj);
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

// Every frame that asked for the file while it loaded runs it; the first decides the state.
class CZVSResource : public CStrBufResource {
public:
    CZVSResource() { SetWriteThrough(); }

    int RES_OnLineDecodeEnd() override;
    int RES_LocalDecode(const char* path) override;
    int LoadFrameText(const char* text);

private:
    // The frames that ran the text, released when the load ends.
    std::vector<CZVMLObj*> m_arrLoaders;
};

// Every object that asked for the text while it loaded gets it.
class CTextResource : public CStrBufResource {
public:
    int RES_OnLineDecodeEnd() override;
    int RES_LocalDecode(const char* path) override;
    void SetTextToObject(const char* text);

private:
    static void SetTextTo(CZVMLObj* obj, const char* text);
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
