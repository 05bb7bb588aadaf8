// Registration of the handler class for the current user alone (DllInstall
// with the command line "user"), read back from HKEY_CURRENT_USER of the
// tests' wine prefix: through the library's entry point and through the
// system's registration tool, beside another program's handlers, when the
// registry refuses, and the shell's notice that associations changed.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "comref_win.h"
#include "RegistrationEntries_win.h"
#include "RegistryProbe_win.h"
#include "ShellLibraryServer_win.h"
#include "ShellNotices_win.h"

namespace fq::test {
namespace {

// Where HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE keep their classes.
const std::wstring kClasses = L"Software\\Classes\\";

// The key above the Approved list.
const std::wstring kShellExtensionsKey = kApprovedKey.substr(0, kApprovedKey.rfind(L'\\'));

// {0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}, a handler of another program.
const std::wstring kAnotherClassId = L"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";

// The machine-wide entry where the registration for the user keeps it.
Entry ForTheUser(const Entry& entry, HKEY user) {
    // Entries under HKEY_CLASSES_ROOT move below Software\Classes of the given user root, while
    // entries of other roots, such as the Approved list, keep their key path but move under that
    // user root as well.
    const std::wstring key = entry.root == HKEY_CLASSES_ROOT ? kClasses + entry.key : entry.key;
    return {user, key, entry.name, entry.data};
}

// In the order they are written.
std::vector<Entry> EveryUserEntry(const std::wstring& serverPath, HKEY user = HKEY_CURRENT_USER) {
    std::vector<Entry> entries;
    // EveryEntry's order is kept; the failure cases count into it.
    for (const Entry& entry : EveryEntry(serverPath)) entries.push_back(ForTheUser(entry, user));
    return entries;
}

HRESULT CallDllInstall(BOOL install, const wchar_t* commandLine = L"user") {
    // Calls the linked library's DllInstall; "user" is the command line unless a test passes
    // another.
    return LinkedServer().Install(install, commandLine);
}

void ExpectEveryUserEntry(HKEY user = HKEY_CURRENT_USER) {
    for (const Entry& entry : EveryUserEntry(RegisteredLinkedLibrary(), user)) {
        SCOPED_TRACE(Narrow(entry.key + L" : " + entry.name));
        EXPECT_EQ(StringValue(entry.root, entry.key, entry.name), entry.data);
    }
}

void ExpectNoneOfTheUsersEntries(HKEY user = HKEY_CURRENT_USER) {
    // Only the keys the class owns are checked, not the shared keys above them.
    for (const std::wstring& key : kOwnKeys) EXPECT_FALSE(KeyExists(user, kClasses + key)) << Narrow(key);
    EXPECT_EQ(StringValue(user, kApprovedKey, kClassId), std::nullopt);
}

// Read where the machine keeps its classes, not through HKEY_CLASSES_ROOT,
// which on Windows shows the user's classes too.
void ExpectNothingForTheMachine() {
    for (const std::wstring& key : kOwnKeys)
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kClasses + key)) << Narrow(key);
    EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, kApprovedKey, kClassId), std::nullopt);
}

// Every key a registration for the user may make, the shared ones above its
// own included.
std::vector<std::wstring> KeysOfTheUsersRegistration() {
    std::vector<std::wstring> keys;
    // The server path is part of no key name, so an empty one serves.
    for (const Entry& entry : EveryUserEntry(L"")) keys.push_back(entry.key);
    return keys;
}

// The same for a machine-wide registration, below HKEY_LOCAL_MACHINE.
std::vector<std::wstring> KeysOfTheMachinesRegistration() {
    std::vector<std::wstring> keys;
    for (const Entry& entry : EveryEntry(L""))
        keys.push_back(entry.root == HKEY_CLASSES_ROOT ? kClasses + entry.key : entry.key);
    return keys;
}

// Makes the key, missing so far, volatile, so that nothing lasting can be
// made below it; the keys above it are lasting.
void MakeRefusingKey(const std::wstring& key) {
    // A key that already existed would just be opened and stay lasting, so the refusal would never
    // happen.
    ASSERT_FALSE(KeyExists(HKEY_CURRENT_USER, key)) << Narrow(key);
    // The parent is made lasting, so only the refusing key itself is volatile and the write fails
    // at the expected step.
    MakeLastingSubkey(HKEY_CURRENT_USER, key.substr(0, key.rfind(L'\\')));
    MakeVolatileSubkey(HKEY_CURRENT_USER, key);
}

class ComApartment {
public:
    // Any successful CoInitializeEx, S_FALSE included, has to be balanced by CoUninitialize;
    // started_ records whether the destructor owes that call.
    ComApartment() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (started_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    bool Started() const { return started_; }

private:
    bool started_;
};

// Every test starts with no registration of the class and leaves the
// registry of the prefix as it found it: the user's registration removed,
// and the keys above it that the test made deleted again. The test
// program's HKEY_CURRENT_USER is a key of its own (see TestEnvironment.h).
class UserRegistration : public testing::Test {
protected:
    void SetUp() override {
        // Failures here are traced as the state the test started from, not as something it did.
        SCOPED_TRACE("before the test");
        ExpectNoneOfTheUsersEntries();
        ExpectNothingForTheMachine();
    }
    // The fixture's members are destroyed after TearDown, so madeKeys_ deletes the keys only after
    // the unregistration has run.
    void TearDown() override { EXPECT_EQ(CallDllInstall(FALSE), S_OK); }

private:
    // Built with the fixture, before SetUp, so it records which of the registration's keys were
    // missing before the test ran.
    const MissingKeysRestorer madeKeys_{HKEY_CURRENT_USER, KeysOfTheUsersRegistration()};
};

TEST_F(UserRegistration, WritesEveryEntryUnderTheUsersClassesAndNothingForTheMachineInAnyCaseOfUser) {
    // The command line is accepted in any case of its letters.
    for (const wchar_t* commandLine : {L"user", L"USER", L"User"}) {
        SCOPED_TRACE(Narrow(commandLine));
        ASSERT_EQ(CallDllInstall(TRUE, commandLine), S_OK);
        ExpectEveryUserEntry();
        ExpectNothingForTheMachine();
        ASSERT_EQ(CallDllInstall(FALSE, commandLine), S_OK);
        ExpectNoneOfTheUsersEntries();
    }
}

// What COM does with the class: it loads the library the user's
// InprocServer32 key names and asks it for the class.
TEST_F(UserRegistration, TheUsersServerKeyLeadsToTheHandler) {
    ASSERT_EQ(CallDllInstall(TRUE), S_OK);
    // COM would read the server's path from this key under the user's classes.
    const std::wstring serverKey = kClasses + kClassKey + L"\\InprocServer32";
    EXPECT_EQ(StringValue(HKEY_CURRENT_USER, serverKey, L"ThreadingModel"), L"Apartment");
    const std::optional<std::wstring> server = StringValue(HKEY_CURRENT_USER, serverKey, L"");
    ASSERT_TRUE(server.has_value());

    // The stored path names the linked library's own file, so loading it returns the module
    // already loaded and only adds a reference, which the destructor drops.
    const LoadedLibrary loaded(*server);
    EXPECT_EQ(loaded.Get(), LinkedLibrary());
    const ServerEntryPoints serverEntryPoints = ServerEntryPoints::Of(loaded.Get());
    platform::win::ComRef<IClassFactory> factory;
    // Asks for the class factory, as COM does after loading the library.
    ASSERT_EQ(serverEntryPoints.GetClassObject(kHandlerClassId, IID_IClassFactory, factory.PutVoid()), S_OK);
    platform::win::ComRef<IContextMenu> menu;
    // The handler has to answer for IContextMenu.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IContextMenu, menu.PutVoid()), S_OK);
    EXPECT_TRUE(menu);
}

TEST_F(UserRegistration, ComFindsTheClassForThisUserOnlyWhileItIsRegistered) {
    const ComApartment apartment;
    ASSERT_TRUE(apartment.Started());
    ASSERT_EQ(CallDllInstall(TRUE), S_OK);
    if (!KeyExists(HKEY_CLASSES_ROOT, kClassKey))
        GTEST_SKIP() << "this system's classes root does not show the user's classes, and its COM reads only the "
                        "machine's (so does Wine 8); TheUsersServerKeyLeadsToTheHandler follows the entries instead";

    platform::win::ComRef<IContextMenu> menu;
    EXPECT_EQ(CoCreateInstance(kHandlerClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IContextMenu, menu.PutVoid()), S_OK);
    EXPECT_TRUE(menu);
    // Reset releases the instance before unregistering and leaves menu empty for the second call's
    // out-parameter.
    menu.Reset();
    ASSERT_EQ(CallDllInstall(FALSE), S_OK);
    EXPECT_EQ(CoCreateInstance(kHandlerClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IContextMenu, menu.PutVoid()),
              REGDB_E_CLASSNOTREG);
}

TEST_F(UserRegistration, UnregistrationRemovesItsOwnAndLeavesAnotherProgramsHandlersAndAgainIsNoError) {
    // Another program's handler keys for files and folders, and its approval value, are written
    // before the registration.
    const PlantedString fileHandler(HKEY_CURRENT_USER, kClasses + L"*\\shellex\\ContextMenuHandlers\\Another",
                                    L"", kAnotherClassId);
    const PlantedString folderHandler(HKEY_CURRENT_USER,
                                      kClasses + L"Folder\\shellex\\ContextMenuHandlers\\Another", L"",
                                      kAnotherClassId);
    const PlantedString approval(HKEY_CURRENT_USER, kApprovedKey, kAnotherClassId, L"Another program's handler");
    ASSERT_EQ(CallDllInstall(TRUE), S_OK);

    // Unregistration must remove only the class's own keys and values and leave the other
    // program's.
    EXPECT_EQ(CallDllInstall(FALSE), S_OK);
    ExpectNoneOfTheUsersEntries();
    EXPECT_EQ(StringValue(HKEY_CURRENT_USER, kClasses + L"*\\shellex\\ContextMenuHandlers\\Another", L""),
              kAnotherClassId);
    EXPECT_EQ(StringValue(HKEY_CURRENT_USER, kClasses + L"Folder\\shellex\\ContextMenuHandlers\\Another", L""),
              kAnotherClassId);
    EXPECT_EQ(StringValue(HKEY_CURRENT_USER, kApprovedKey, kAnotherClassId), L"Another program's handler");
    // A repeated unregistration is still no error.
    EXPECT_EQ(CallDllInstall(FALSE), S_OK);
}

TEST_F(UserRegistration, UnregistrationWhereNothingIsRegisteredIsNoErrorAndMakesNoKey) {
    const std::vector<std::wstring> keys = KeysOfTheUsersRegistration();
    std::vector<std::wstring> missingBefore;
    for (const std::wstring& key : keys)
        if (!KeyExists(HKEY_CURRENT_USER, key)) missingBefore.push_back(key);
    // At least one of the registration's keys has to be missing, or there would be nothing for the
    // check to watch.
    ASSERT_FALSE(missingBefore.empty());

    EXPECT_EQ(CallDllInstall(FALSE), S_OK);
    // Unregistration must not create keys while it looks for the ones to remove.
    for (const std::wstring& key : missingBefore) EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, key)) << Narrow(key);
}

TEST_F(UserRegistration, AKeyThatHoldsAnotherProgramsKeyStaysAndUnregistrationFailsButRemovesTheRest) {
    for (const std::wstring& holder : kOwnKeys) {
        SCOPED_TRACE(Narrow(holder));
        // A subkey the class did not make, placed below one of the class's own keys.
        const std::wstring othersKey = kClasses + holder + L"\\Another";
        ASSERT_EQ(CallDllInstall(TRUE), S_OK);
        {
            const PlantedString othersEntry(HKEY_CURRENT_USER, othersKey, L"", L"another program's");

            // The holder key cannot be deleted while it has that subkey, so the result is E_FAIL;
            // the rest is removed all the same.
            EXPECT_EQ(CallDllInstall(FALSE), E_FAIL);
            EXPECT_EQ(StringValue(HKEY_CURRENT_USER, othersKey, L""), L"another program's");
            for (const Entry& entry : EveryUserEntry(L"")) {
                if (entry.key == kApprovedKey) continue;
                EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, entry.key), entry.key == kClasses + holder) << Narrow(entry.key);
            }
            // The class's approval value is removed even though the unregistration fails.
            EXPECT_EQ(StringValue(HKEY_CURRENT_USER, kApprovedKey, kClassId), std::nullopt);
        }
        // Once the planted subkey is gone at the end of the block, unregistration completes with
        // S_OK.
        EXPECT_EQ(CallDllInstall(FALSE), S_OK);
        ExpectNoneOfTheUsersEntries();
    }
}

TEST_F(UserRegistration, ARefusedCommandLineIsAnInvalidArgumentAndChangesNothing) {
    // Only "user" is accepted; null, empty, shorter, longer, padded, prefixed and other words are
    // all refused.
    const wchar_t* const refused[] = {nullptr, L"", L"users", L"use", L" user", L"user ", L"/user", L"machine"};
    for (const wchar_t* commandLine : refused) {
        SCOPED_TRACE(commandLine == nullptr ? std::string("(none)") : "\"" + Narrow(commandLine) + "\"");
        EXPECT_EQ(CallDllInstall(TRUE, commandLine), E_INVALIDARG);
        ExpectNoneOfTheUsersEntries();
        ExpectNothingForTheMachine();

        // With a registration in place, a refused unregistration must leave every entry as it was.
        ASSERT_EQ(CallDllInstall(TRUE), S_OK);
        EXPECT_EQ(CallDllInstall(FALSE, commandLine), E_INVALIDARG);
        ExpectEveryUserEntry();
        ASSERT_EQ(CallDllInstall(FALSE), S_OK);
    }
}

TEST_F(UserRegistration, AnEntryThatCannotBeWrittenFailsAndWhatCameBeforeStays) {
    struct Case {
        const char* name;
        std::wstring volatileKey;  // refuses lasting subkeys
        // How many entries, counted in EveryUserEntry's order, are expected written before the
        // refusal.
        std::size_t writtenBeforeTheFailure;
    };
    // The Approved list cannot be made below a volatile key, and with 0 no entry is expected
    // written at all.
    const Case cases[] = {
        {"the Approved list cannot be made", kShellExtensionsKey, 0},
        // Its default value can be written, but not its subkey Clsid.
        {"the ProgID key refuses subkeys", kClasses + kProgId, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own restorer, so it starts from the keys that were missing before it.
        const MissingKeysRestorer madeKeys(HKEY_CURRENT_USER, KeysOfTheUsersRegistration());
        MakeRefusingKey(c.volatileKey);

        EXPECT_EQ(CallDllInstall(TRUE), E_FAIL);

        const std::vector<Entry> entries = EveryUserEntry(RegisteredLinkedLibrary());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            SCOPED_TRACE(Narrow(entry.key + L" : " + entry.name));
            // With 5, for example, indices 0 to 4 must hold their data and every later entry must
            // be missing.
            EXPECT_EQ(StringValue(entry.root, entry.key, entry.name),
                      i < c.writtenBeforeTheFailure ? std::optional<std::wstring>(entry.data) : std::nullopt);
        }
    }
}

// regsvr32 runs as a process of its own and so writes to the user's key
// that the whole prefix shares.
TEST_F(UserRegistration, TheSystemsRegistrationToolRegistersAndUnregistersForItsUserWithAUserInstall) {
    // The checks read through the key the tool writes to, not through the program's own
    // HKEY_CURRENT_USER.
    const SharedCurrentUserKey user;
    {
        SCOPED_TRACE("before the test");
        ExpectNoneOfTheUsersEntries(user.Get());
    }
    // The fixture's restorer covers only the program's own key; this one covers the shared one.
    const MissingKeysRestorer madeKeys(user.Get(), KeysOfTheUsersRegistration());
    const std::filesystem::path library = LinkedLibraryPath();

    // /n skips DllRegisterServer, and /i:user passes "user" to DllInstall.
    ASSERT_EQ(RunRegsvr32(L"/s /n /i:user", library), 0u);
    ExpectEveryUserEntry(user.Get());
    ExpectNothingForTheMachine();

    ASSERT_EQ(RunRegsvr32(L"/u /s /n /i:user", library), 0u);
    ExpectNoneOfTheUsersEntries(user.Get());

    // A refused command line gives a nonzero exit code and writes nothing anywhere.
    EXPECT_NE(RunRegsvr32(L"/s /n /i:everyone", library), 0u);
    ExpectNoneOfTheUsersEntries(user.Get());
    ExpectNothingForTheMachine();
}

TEST_F(UserRegistration, TheShellIsToldOnlyAfterARegistrationOrUnregistrationThatIsComplete) {
    const auto registerForUser = [] { return CallDllInstall(TRUE); };
    const auto unregisterForUser = [] { return CallDllInstall(FALSE); };
    const auto registerForMachine = [] { return LinkedServer().RegisterServer(); };
    const auto unregisterForMachine = [] { return LinkedServer().UnregisterServer(); };
    const auto nothing = [] { return S_OK; };
    struct Case {
        const char* name;
        std::function<HRESULT()> before;
        std::function<HRESULT()> call;
        HRESULT result;
        int notices;
    };
    // A notice is expected only after a call that did all of its work; a refused or failed call,
    // or one that wrote nothing, must send none.
    const Case cases[] = {
        {"the user's registration", nothing, registerForUser, S_OK, 1},
        {"the user's unregistration", registerForUser, unregisterForUser, S_OK, 1},
        {"a refused command line", nothing, [] { return CallDllInstall(TRUE, L"users"); }, E_INVALIDARG, 0},
        {"the user's registration that fails",
         nothing,
         [] {
             // Runs inside the call, after the counter exists, and the case's restorer deletes the
             // refusing key afterwards.
             MakeRefusingKey(kShellExtensionsKey);
             return CallDllInstall(TRUE);
         },
         E_FAIL, 0},
        {"the user's unregistration that leaves a key",
         registerForUser,
         [] {
             // The planted subkey exists only during the call, long enough to make the
             // unregistration fail.
             const PlantedString othersEntry(HKEY_CURRENT_USER, kClasses + kClassKey + L"\\Another", L"", L"");
             return CallDllInstall(FALSE);
         },
         E_FAIL, 0},
        {"the machine's registration", nothing, registerForMachine, S_OK, 1},
        {"the machine's unregistration", registerForMachine, unregisterForMachine, S_OK, 1},
        {"the machine's registration without its Approved list",
         nothing,
         [] {
             const PrivateKey refusing(L"Fennquill machine that refuses", PrivateKey::Kind::Volatile);
             const PredefinedKeyOverride machine(HKEY_LOCAL_MACHINE, refusing.Get());
             return LinkedServer().RegisterServer();
         },
         S_OK, 0},
    };
    // Made once for the whole test, because the machine's keys are written in several of its
    // cases.
    const MissingKeysRestorer machineKeys(HKEY_LOCAL_MACHINE, KeysOfTheMachinesRegistration());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MissingKeysRestorer madeKeys(HKEY_CURRENT_USER, KeysOfTheUsersRegistration());
        // before runs before the counter is made, so its own notice is not counted.
        ASSERT_EQ(c.before(), S_OK);
        {
            AssociationChangeNotices notices;
            EXPECT_EQ(c.call(), c.result);
            // Count takes in the notices waiting in the queue; the counter is deregistered at the
            // end of the block.
            EXPECT_EQ(notices.Count(), c.notices);
        }
        // Both unregistrations succeed even with nothing registered, so every case ends with no
        // registration left.
        EXPECT_EQ(unregisterForUser(), S_OK);
        EXPECT_EQ(unregisterForMachine(), S_OK);
    }
}

}  // namespace
}  // namespace fq::test
