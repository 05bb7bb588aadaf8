#pragma once
// The shell's notices that file associations changed, as Explorer receives
// them: a window of this thread registered for SHCNE_ASSOCCHANGED.
#include <windows.h>

namespace fq::test {

class AssociationChangeNotices {
public:
    // Throws when the shell takes no registration.
    AssociationChangeNotices();
    ~AssociationChangeNotices();
    AssociationChangeNotices(const AssociationChangeNotices&) = delete;
    AssociationChangeNotices& operator=(const AssociationChangeNotices&) = delete;

    // The notices received since the object was made. Wine hands a notice to
    // a window of the sending process before SHChangeNotify returns; what
    // waits in this thread's queue is taken in too, without waiting for more.
    int Count();

private:
    static LRESULT CALLBACK Receive(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    ULONG registration_ = 0;
    int count_ = 0;
};

}  // namespace fq::test
