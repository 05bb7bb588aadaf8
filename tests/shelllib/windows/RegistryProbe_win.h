#pragma once
// The registry as the checks read it, the keys of a test's own that stand
// in for HKEY_CLASSES_ROOT or HKEY_LOCAL_MACHINE, what other programs have
// written, and the keys a test made and takes away again.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace fq::test {

// A string value (name empty: the key's default value); nothing when the
// key or the value is missing or is no string.
std::optional<std::wstring> StringValue(HKEY root, const std::wstring& key, const std::wstring& name);

bool KeyExists(HKEY root, const std::wstring& key);

// A fresh key Software\<name> (name without backslashes) of the test
// program's own HKEY_CURRENT_USER, deleted with everything in it when the
// object goes. A volatile key refuses lasting
// subkeys, so nothing can be created anywhere below it.
class PrivateKey {
public:
    enum class Kind { Lasting, Volatile };
    PrivateKey(const std::wstring& name, Kind kind);
    ~PrivateKey();
    PrivateKey(const PrivateKey&) = delete;
    PrivateKey& operator=(const PrivateKey&) = delete;

    HKEY Get() const { return key_; }

private:
    std::wstring path_;
    HKEY key_ = nullptr;
};

// Makes a volatile subkey of parent (so that nothing lasting can be created
// below it) and closes it; it goes with parent.
void MakeVolatileSubkey(HKEY parent, const std::wstring& path);

// Makes a lasting subkey of parent, and the keys above it, and closes it; it
// goes with parent.
void MakeLastingSubkey(HKEY parent, const std::wstring& path);

// Remembers which of the keys, and of the keys above them, are missing, and
// deletes those of them that exist when it goes, deepest first: what a test
// made there goes again. A key that cannot go fails the test.
class MissingKeysRestorer {
public:
    MissingKeysRestorer(HKEY root, const std::vector<std::wstring>& keys);
    ~MissingKeysRestorer();
    MissingKeysRestorer(const MissingKeysRestorer&) = delete;
    MissingKeysRestorer& operator=(const MissingKeysRestorer&) = delete;

private:
    HKEY root_;
    std::vector<std::wstring> missing_;  // deepest first
};

// A string value (name empty: the default value) as another program writes
// it, in a key of its own when the key is missing; the value, and that key,
// go when the object goes.
class PlantedString {
public:
    PlantedString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& data);
    ~PlantedString();
    PlantedString(const PlantedString&) = delete;
    PlantedString& operator=(const PlantedString&) = delete;

private:
    HKEY root_;
    std::wstring key_;
    std::wstring name_;
    bool madeTheKey_;
};

// HKEY_CURRENT_USER as every other process of the prefix sees it, past the
// test program's own (see TestEnvironment.h); closed when the object goes.
class SharedCurrentUserKey {
public:
    SharedCurrentUserKey();
    ~SharedCurrentUserKey();
    SharedCurrentUserKey(const SharedCurrentUserKey&) = delete;
    SharedCurrentUserKey& operator=(const SharedCurrentUserKey&) = delete;

    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Points a predefined key of this process (HKEY_CLASSES_ROOT,
// HKEY_LOCAL_MACHINE) at another key while the object lives.
class PredefinedKeyOverride {
public:
    PredefinedKeyOverride(HKEY predefined, HKEY replacement);
    ~PredefinedKeyOverride();
    PredefinedKeyOverride(const PredefinedKeyOverride&) = delete;
    PredefinedKeyOverride& operator=(const PredefinedKeyOverride&) = delete;

private:
    HKEY predefined_;
};

}  // namespace fq::test
