/*
 * Counts the shell's association-change notices through a message-only window owned by this
 * thread. The constructor registers the window class, tolerating an earlier registration, and
 * makes the window. It stores the object's address in the window's user data so that the static
 * Receive can reach it, then registers the window for SHCNE_ASSOCCHANGED. Count drains the
 * window's waiting messages, so Receive raises count_ only while Count runs. The destructor
 * deregisters before it destroys the window.
 */
#include "ShellNotices_win.h"

#include <shlobj.h>

#include <stdexcept>

namespace fq::test {
namespace {

constexpr wchar_t kWindowClass[] = L"FennquillAssociationChangeNotices";
// Taken from the WM_APP range, so it cannot be mistaken for a system message.
constexpr UINT kNoticeMessage = WM_APP + 1;

void RegisterWindowClass(WNDPROC receive) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = receive;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    // ERROR_CLASS_ALREADY_EXISTS is accepted, so a later object, in this test or another, reuses
    // the class the first one registered.
    if (RegisterClassW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("cannot register the window class of the notice counter");
}

}  // namespace

AssociationChangeNotices::AssociationChangeNotices() {
    RegisterWindowClass(&Receive);
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    if (window_ == nullptr) throw std::runtime_error("cannot make the window of the notice counter");
    // Receive finds the object through this value; while it is unset, a notice is passed to
    // DefWindowProcW and not counted.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // No folder: notices about no item in particular, as this one is.
    SHChangeNotifyEntry everything{nullptr, TRUE};
    // One entry, registered at shell level and for SHCNE_ASSOCCHANGED only; the shell sends
    // kNoticeMessage with the event in lParam.
    registration_ = SHChangeNotifyRegister(window_, SHCNRF_ShellLevel, SHCNE_ASSOCCHANGED,
                                           kNoticeMessage, 1, &everything);
    if (registration_ == 0) {
        // A constructor that throws runs no destructor, so the window has to be destroyed here.
        DestroyWindow(window_);
        throw std::runtime_error("the shell takes no registration for its notices");
    }
}

AssociationChangeNotices::~AssociationChangeNotices() {
    SHChangeNotifyDeregister(registration_);
    DestroyWindow(window_);
}

int AssociationChangeNotices::Count() {
    MSG message;
    while (PeekMessageW(&message, window_, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    return count_;
}

LRESULT CALLBACK AssociationChangeNotices::Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only this message carrying this event is counted; every other message goes to
    // DefWindowProcW.
    if (message == kNoticeMessage && lParam == SHCNE_ASSOCCHANGED) {
        auto* notices = reinterpret_cast<AssociationChangeNotices*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (notices != nullptr) ++notices->count_;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace fq::test
