/*
 * A data object that serves a fixed list of wide paths as CF_HDROP. Each GetData builds a new
 * DROPFILES block in movable global memory and hands it out with a small release object; that
 * object frees the block and raises the data object's released count. Comparing media handed out
 * with media released shows a medium kept. FailWith makes GetData fail before any memory is made.
 * Both objects start with one reference and delete themselves when it reaches zero.
 */
#include "DropFilesData_win.h"

#include <shlobj.h>

#include <cstring>
#include <utility>

namespace fq::test {
namespace {

// DROPFILES followed by the paths, each ending with its zero, and one more zero.
HGLOBAL MakeDropList(const std::vector<std::wstring>& paths) {
    // For paths a and b, the names read a\0b\0\0. With no paths they are a single zero, an empty
    // list.
    std::wstring names;
    for (const std::wstring& path : paths) names += path + L'\0';
    names += L'\0';
    const std::size_t namesBytes = names.size() * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + namesBytes);
    if (memory == nullptr) return nullptr;
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset from the header's start to the first name, and fWide marks the names as
    // UTF-16; the point and the other fields stay zero from GMEM_ZEROINIT.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), namesBytes);
    GlobalUnlock(memory);
    return memory;
}

// Handed out with each medium as the one to release it: frees the memory
// and counts the release.
class MediumRelease final : public IUnknown {
public:
    MediumRelease(HGLOBAL memory, int& released) : memory_(memory), released_(released) {}
    MediumRelease(const MediumRelease&) = delete;
    MediumRelease& operator=(const MediumRelease&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!IsEqualIID(iid, IID_IUnknown)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++references_); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG left = --references_;
        if (left == 0) {
            GlobalFree(memory_);
            // released_ refers to the data object's own counter, so the data object has to outlive
            // every medium it handed out.
            ++released_;
            delete this;
        }
        return static_cast<ULONG>(left);
    }

private:
    // A private destructor: only Release deletes, so instances are made with new.
    ~MediumRelease() = default;

    LONG references_ = 1;
    HGLOBAL memory_;
    int& released_;
};

// Accepts only CF_HDROP for content whose tymed includes HGLOBAL among any others; the other
// FORMATETC fields are not looked at.
bool IsDropListRequest(const FORMATETC* format) {
    return format != nullptr && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) != 0 &&
           format->dwAspect == DVASPECT_CONTENT;
}

}  // namespace

DropFilesData::DropFilesData(std::vector<std::wstring> paths) : paths_(std::move(paths)) {}

STDMETHODIMP DropFilesData::QueryInterface(REFIID iid, void** object) {
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDataObject)) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) DropFilesData::AddRef() { return static_cast<ULONG>(++references_); }

STDMETHODIMP_(ULONG) DropFilesData::Release() {
    const LONG left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP DropFilesData::GetData(FORMATETC* format, STGMEDIUM* medium) {
    // A failure set by FailWith comes before the format check, so even a valid request fails.
    if (FAILED(failure_)) return failure_;
    if (!IsDropListRequest(format)) return DV_E_FORMATETC;
    const HGLOBAL memory = MakeDropList(paths_);
    if (memory == nullptr) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    // A caller's ReleaseStgMedium releases through pUnkForRelease, which frees the block and
    // counts the release; a medium never released leaves handedOut_ above released_.
    medium->pUnkForRelease = new MediumRelease(memory, released_);
    ++handedOut_;
    return S_OK;
}

STDMETHODIMP DropFilesData::QueryGetData(FORMATETC* format) {
    return IsDropListRequest(format) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP DropFilesData::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
STDMETHODIMP DropFilesData::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) { return E_NOTIMPL; }
STDMETHODIMP DropFilesData::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }
STDMETHODIMP DropFilesData::EnumFormatEtc(DWORD, IEnumFORMATETC**) { return E_NOTIMPL; }
STDMETHODIMP DropFilesData::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return OLE_E_ADVISENOTSUPPORTED; }
STDMETHODIMP DropFilesData::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
STDMETHODIMP DropFilesData::EnumDAdvise(IEnumSTATDATA**) { return OLE_E_ADVISENOTSUPPORTED; }

}  // namespace fq::test
