// Registration of the handler class with COM and the shell for the whole
// machine, read back from the registry of the tests' wine prefix: through
// the library's entry points and through the system's registration tool, and
// when the registry refuses.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RegistrationEntries_win.h"
#include "RegistryProbe_win.h"
#include "ShellLibraryServer_win.h"
#include "TempFolder.h"

namespace fq::test {
namespace {

// Reads back every entry that registration for the given server path should write and compares its
// string value; the trace names the key and the value of any mismatch.
void ExpectEveryEntry(const std::wstring& serverPath) {
    for (const Entry& entry : EveryEntry(serverPath)) {
        SCOPED_TRACE(Narrow(entry.key + L" : " + entry.name));
        EXPECT_EQ(StringValue(entry.root, entry.key, entry.name), entry.data);
    }
}

// The opposite state: none of the class's own keys is left under HKEY_CLASSES_ROOT, and the
// Approved list holds no value named after the class.
void ExpectNoneOfItsEntries() {
    for (const std::wstring& key : kOwnKeys) EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << Narrow(key);
    EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, kApprovedKey, kClassId), std::nullopt);
}

// Every test leaves the registry of the prefix as it found it.
class ServerRegistration : public testing::Test {
protected:
    // Unregistering after every test, even after one that already unregistered, relies on a
    // repeated unregistration still returning S_OK.
    void TearDown() override { EXPECT_EQ(LinkedServer().UnregisterServer(), S_OK); }
};

TEST_F(ServerRegistration, WritesEveryEntryForTheLibraryItWasLoadedFrom) {
    ASSERT_EQ(LinkedServer().RegisterServer(), S_OK);
    // The expected server path is the linked library's, in the form RegisteredLinkedLibrary gives.
    ExpectEveryEntry(RegisteredLinkedLibrary());
}

TEST_F(ServerRegistration, UnregistrationLeavesNoneOfItsEntriesAndAgainIsNoError) {
    ASSERT_EQ(LinkedServer().RegisterServer(), S_OK);
    EXPECT_EQ(LinkedServer().UnregisterServer(), S_OK);
    ExpectNoneOfItsEntries();
    // With nothing left to remove, unregistration still reports S_OK.
    EXPECT_EQ(LinkedServer().UnregisterServer(), S_OK);
}

TEST_F(ServerRegistration, ComFindsTheClassOnlyWhileItIsRegistered) {
    // COM has to be initialized on this thread before CoCreateInstance; the test uninitializes it
    // at its end.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    IUnknown* handler = nullptr;
    ASSERT_EQ(LinkedServer().RegisterServer(), S_OK);
    EXPECT_EQ(CoCreateInstance(kHandlerClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&handler)),
              S_OK);
    // The instance is released and the pointer cleared, so the second call starts from null.
    if (handler != nullptr) handler->Release();
    handler = nullptr;
    ASSERT_EQ(LinkedServer().UnregisterServer(), S_OK);
    // Once the keys are gone, COM reports the class as not registered instead of loading the
    // library.
    EXPECT_EQ(CoCreateInstance(kHandlerClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&handler)),
              REGDB_E_CLASSNOTREG);
    CoUninitialize();
}

TEST_F(ServerRegistration, TheSystemsRegistrationToolFindsTheEntryPoints) {
    const std::filesystem::path library = LinkedLibraryPath();
    // RunRegsvr32 gives the tool's exit code, and 0 means success; /s keeps the tool silent, and
    // /u makes it unregister.
    ASSERT_EQ(RunRegsvr32(L"/s", library), 0u);
    ExpectEveryEntry(RegisteredLinkedLibrary());
    ASSERT_EQ(RunRegsvr32(L"/u /s", library), 0u);
    ExpectNoneOfItsEntries();
}

TEST_F(ServerRegistration, ALibraryPathWithASpaceIsRegisteredInItsShortForm) {
    const TempFolder folder;
    // The copy lies in a folder whose name has a space, so the path its registration writes has to
    // be shortened.
    const std::filesystem::path copy = std::filesystem::path(folder.MakeFolder("with space")) / L"Fennquill.dll";
    std::filesystem::copy_file(LinkedLibraryPath(), copy);
    {
        const LoadedLibrary loaded(copy);
        // The entry points are taken from the copy, whose registration is expected to name the
        // copy's own file.
        const ServerEntryPoints server = ServerEntryPoints::Of(loaded.Get());
        ASSERT_EQ(server.RegisterServer(), S_OK);
        const std::wstring registered =
            StringValue(HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32", L"").value_or(L"");
        // The value must hold no space at all: the folder "with space" has to appear in its short
        // form.
        EXPECT_EQ(registered.find(L' '), std::wstring::npos) << Narrow(registered);
        wchar_t longForm[MAX_PATH * 2] = {};
        // Expands the short form again, so that the stored value can be compared with the copy.
        GetLongPathNameW(registered.c_str(), longForm, MAX_PATH * 2);
        // equivalent compares the files themselves, not how their paths are spelled.
        EXPECT_TRUE(std::filesystem::equivalent(longForm, copy)) << Narrow(longForm);
        EXPECT_EQ(StringValue(HKEY_CLASSES_ROOT, kClassKey + L"\\ProgID", L""), kProgId);
        // Unregistering inside the block calls the copy's entry point while it is still loaded;
        // the LoadedLibrary frees the copy at the closing brace.
        EXPECT_EQ(server.UnregisterServer(), S_OK);
    }
    // TearDown then unregisters through the linked library as well, which must also succeed.
    ExpectNoneOfItsEntries();
}

TEST_F(ServerRegistration, WithoutTheApprovedListNothingIsWrittenOrRemovedAndThatIsSuccess) {
    // A volatile private key is to take the place of HKEY_LOCAL_MACHINE; no lasting key, such as
    // the Approved list's path, can be made below a volatile one.
    const PrivateKey unwritable(L"Fennquill machine that refuses", PrivateKey::Kind::Volatile);
    {
        // The override lasts only for this block; after it the real machine key is seen again.
        const PredefinedKeyOverride machine(HKEY_LOCAL_MACHINE, unwritable.Get());
        // Registration that cannot reach the Approved list still reports S_OK, and the check after
        // the block finds that it wrote nothing.
        EXPECT_EQ(LinkedServer().RegisterServer(), S_OK);
    }
    ExpectNoneOfItsEntries();

    // A real registration comes first, so that the refused unregistration has entries it could
    // have removed.
    ASSERT_EQ(LinkedServer().RegisterServer(), S_OK);
    {
        const PredefinedKeyOverride machine(HKEY_LOCAL_MACHINE, unwritable.Get());
        // Unregistration under the override reports S_OK and leaves every entry in place; TearDown
        // removes them afterwards.
        EXPECT_EQ(LinkedServer().UnregisterServer(), S_OK);
    }
    ExpectEveryEntry(RegisteredLinkedLibrary());
}

TEST_F(ServerRegistration, AnEntryThatCannotBeWrittenFailsAndWhatCameBeforeStays) {
    // The ProgID key is volatile: its default value can be written, but not its lasting subkey Clsid.
    const PrivateKey classes(L"Fennquill classes", PrivateKey::Kind::Lasting);
    // The registry refuses to make a lasting key below a volatile one, so the write of the
    // ProgID's Clsid subkey is the one that fails.
    MakeVolatileSubkey(classes.Get(), kProgId);
    const PredefinedKeyOverride classesRoot(HKEY_CLASSES_ROOT, classes.Get());

    // The refused write ends the registration with E_FAIL.
    EXPECT_EQ(LinkedServer().RegisterServer(), E_FAIL);

    const std::vector<Entry> entries = EveryEntry(RegisteredLinkedLibrary());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        // In EveryEntry's order, indices 0 to 4, five entries, come before the refused one and are
        // expected to stay written; every later entry is expected missing.
        const bool writtenBeforeTheFailure = i <= 4;
        SCOPED_TRACE(Narrow(entry.key + L" : " + entry.name));
        EXPECT_EQ(StringValue(entry.root, entry.key, entry.name),
                  writtenBeforeTheFailure ? std::optional<std::wstring>(entry.data) : std::nullopt);
    }
    // Unregistration still succeeds on the partial registration and removes every key the class
    // owns below the redirected root.
    EXPECT_EQ(LinkedServer().UnregisterServer(), S_OK);
    for (const std::wstring& key : kOwnKeys) EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key)) << Narrow(key);
}

}  // namespace
}  // namespace fq::test
