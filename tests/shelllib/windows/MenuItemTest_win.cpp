// The handler's menu item: inserted where the host asks, whatever it asks
// besides, and its help text for the status bar.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "comref_win.h"
#include "HandlerFixture_win.h"

namespace fq::test {
namespace {

// Number of items the host menu holds before the handler inserts its own.
constexpr UINT kItemsBefore = 6;

// A pop-up menu with the items "item 0" to "item 5", destroyed with the object.
class HostMenu {
public:
    // Items get identifiers 1 to kItemsBefore, all below the first identifier the tests hand the
    // handler.
    HostMenu() : menu_(CreatePopupMenu()) {
        for (UINT i = 0; i < kItemsBefore; ++i)
            AppendMenuW(menu_, MF_STRING, 1 + i, (L"item " + std::to_wstring(i)).c_str());
    }
    ~HostMenu() { DestroyMenu(menu_); }
    HostMenu(const HostMenu&) = delete;
    HostMenu& operator=(const HostMenu&) = delete;

    HMENU Get() const { return menu_; }
    // Reads by position into a zeroed 64-character buffer. A position with no item yields an empty
    // string.
    std::wstring TextAt(UINT position) const {
        wchar_t text[64] = {};
        GetMenuStringW(menu_, position, text, 64, MF_BYPOSITION);
        return text;
    }

private:
    HMENU menu_;
};

using MenuItem = HandlerTest;

// QueryContextMenu must report one identifier used, as code 1 in a success HRESULT. It must place
// "Task Properties" at the asked position with idCmdFirst as its identifier and push the old item
// one place down.
TEST_F(MenuItem, TaskPropertiesIsInsertedWhereAskedWithTheFirstIdentifier) {
    struct Case {
        const char* what;
        UINT position, first, last, flags;
    };
    // The item is inserted even for CMF_DEFAULTONLY, and even when the last identifier lies below
    // the first.
    const Case cases[] = {
        {"at the top", 0, 100, 200, CMF_NORMAL},
        {"at position 5", 5, 100, 200, CMF_NORMAL},
        {"for the default item only", 0, 100, 200, CMF_DEFAULTONLY},
        {"with no room in the identifier range", 5, 300, 250, CMF_EXPLORE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::win::ComRef<IContextMenu> handler;
        CreateHandler(handler);
        const HostMenu menu;
        EXPECT_EQ(handler->QueryContextMenu(menu.Get(), c.position, c.first, c.last, c.flags),
                  MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1));
        EXPECT_EQ(GetMenuItemCount(menu.Get()), static_cast<int>(kItemsBefore + 1));
        EXPECT_EQ(menu.TextAt(c.position), L"Task Properties");
        EXPECT_EQ(GetMenuItemID(menu.Get(), static_cast<int>(c.position)), c.first);
        // Example: at position 5 the new item sits at 5, and "item 5" moves to 6.
        EXPECT_EQ(menu.TextAt(c.position + 1), L"item " + std::to_wstring(c.position));
    }
}

// The item's one identifier counts as used whether or not the menu took
// the item.
TEST_F(MenuItem, AMenuThatTakesNoItemStillCountsOneIdentifier) {
    // This handle was valid once, so the handler gets a closed menu as well as a null one.
    const HMENU gone = CreatePopupMenu();
    DestroyMenu(gone);
    const struct {
        const char* what;
        HMENU menu;
    } cases[] = {
        {"a destroyed menu", gone},
        {"no menu", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::win::ComRef<IContextMenu> handler;
        CreateHandler(handler);
        EXPECT_EQ(handler->QueryContextMenu(c.menu, 0, 100, 200, CMF_NORMAL), MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1));
    }
}

// GetCommandString answers only GCS_HELPTEXTA for offset 0. Every other type or offset gives
// E_INVALIDARG and leaves the buffer as it was.
TEST_F(MenuItem, OnlyTheAnsiHelpTextOfItsOwnItemIsGiven) {
    struct Case {
        const char* what;
        UINT_PTR command;
        UINT type;
        UINT capacity;
        HRESULT expected;
        std::string text;  // what the buffer holds afterwards
    };
    const std::string untouched = "untouched";
    // "Task Properties." is 16 characters, so capacity 17 holds it with its terminator. Capacity 5
    // keeps "Task" plus the terminator, and capacity 0 writes nothing yet succeeds.
    const Case cases[] = {
        {"help text", 0, GCS_HELPTEXTA, 64, S_OK, "Task Properties."},
        {"help text, exactly room", 0, GCS_HELPTEXTA, 17, S_OK, "Task Properties."},
        {"help text, cut to the capacity", 0, GCS_HELPTEXTA, 5, S_OK, "Task"},
        {"help text, room for the terminator only", 0, GCS_HELPTEXTA, 1, S_OK, ""},
        {"help text, no room at all", 0, GCS_HELPTEXTA, 0, S_OK, untouched},
        {"wide help text", 0, GCS_HELPTEXTW, 64, E_INVALIDARG, untouched},
        {"ANSI verb", 0, GCS_VERBA, 64, E_INVALIDARG, untouched},
        {"wide verb", 0, GCS_VERBW, 64, E_INVALIDARG, untouched},
        {"validation", 0, GCS_VALIDATEA, 64, E_INVALIDARG, untouched},
        {"help text of another offset", 1, GCS_HELPTEXTA, 64, E_INVALIDARG, untouched},
    };
    platform::win::ComRef<IContextMenu> handler;
    CreateHandler(handler);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prefilled so that a case which must not write can be told apart from one that writes an
        // empty string.
        char buffer[64] = "untouched";
        EXPECT_EQ(handler->GetCommandString(c.command, c.type, nullptr, buffer, c.capacity), c.expected);
        EXPECT_EQ(std::string(buffer), c.text);
    }
}

}  // namespace
}  // namespace fq::test
