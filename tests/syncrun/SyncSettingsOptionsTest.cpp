// The arguments of `FQ --sync-settings` read into what they ask for, and
// each kind of argument refused with the line that says why.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "SyncSettingsOptions.h"

namespace fq {
namespace {

using Arguments = std::vector<std::string>;

constexpr char kDigest[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr char kColonDigest[] =
    "01:23:45:67:89:AB:CD:EF:01:23:45:67:89:ab:cd:ef:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF";

void Join(std::ostringstream& text, const char* what, const std::vector<std::string>& items) {
    if (items.empty()) return;
    text << ' ' << what << '=';
    for (std::size_t i = 0; i < items.size(); ++i) text << (i == 0 ? "" : ",") << items[i];
}

// The request in one line: the fields given, in a fixed order.
std::string Described(const SyncSettingsRequest& request) {
    std::ostringstream text;
    if (request.server) text << " server=" << *request.server;
    if (request.user) text << " user=" << *request.user;
    if (request.passwordFromInput) text << " password-stdin";
    if (request.certificate) text << " certificate=" << *request.certificate;
    Join(text, "sync", request.projectsToSync);
    Join(text, "stop", request.projectsToStop);
    Join(text, "add", request.listsToAdd);
    Join(text, "decline", request.listsToDecline);
    if (request.show) text << " show";
    return text.str();
}

// The request described, or "error: " and the line that refuses it.
std::string Parsed(const Arguments& arguments) {
    const auto parsed = ParseSyncSettings(arguments);
    if (const ArgumentError* error = std::get_if<ArgumentError>(&parsed)) return "error: " + error->message;
    return Described(std::get<SyncSettingsRequest>(parsed));
}

struct Case {
    const char* what;
    Arguments arguments;
    std::string expected;
};

TEST(SyncSettingsOptions, WhatTheArgumentsAskFor) {
    const Case cases[] = {
        {"nothing", {}, ""},
        {"every option at once",
         {"--server", "https://dav.example/remote.php/dav", "--user", "ana", "--password-stdin", "--accept-certificate",
          kDigest, "--sync-project", "Work", "--stop-project", "Home", "--add-list", "https://dav.example/bob/shared/",
          "--decline-list", "https://dav.example/ana/old/", "--show"},
         std::string(" server=https://dav.example/remote.php/dav user=ana password-stdin certificate=") + kDigest +
             " sync=Work stop=Home add=https://dav.example/bob/shared/ decline=https://dav.example/ana/old/ show"},
        {"a value after an equals sign", {"--user=ana", "--sync-project=--odd name"}, " user=ana sync=--odd name"},
        {"the projects and lists repeat, in their order",
         {"--sync-project", "A", "--sync-project", "B", "--add-list", "http://h/1/", "--add-list", "http://h/2/"},
         " sync=A,B add=http://h/1/,http://h/2/"},
        {"addresses as a sync writes them back: scheme and host in lower case",
         {"--server", "HTTPS://DAV.Example:8443/Dav/"},
         " server=https://dav.example:8443/Dav/"},
        {"a digest in pairs between colons, in either case",
         {"--accept-certificate", kColonDigest},
         std::string(" certificate=") + kDigest},
        {"a digest in upper case",
         {"--accept-certificate", "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"},
         std::string(" certificate=") + kDigest},
        {"a name with spaces and non-ASCII letters", {"--sync-project", "Gärten & Höfe"}, " sync=Gärten & Höfe"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.arguments), c.expected) << c.what;
}

TEST(SyncSettingsOptions, RefusedArgumentsSayWhy) {
    const Case cases[] = {
        {"an unknown option",
         {"--servers", "http://h/"},
         "error: \"--servers\" is no option of --sync-settings (FQ --help lists them)"},
        {"a word that is no option",
         {"Work"},
         "error: \"Work\" is no option of --sync-settings (FQ --help lists them)"},
        {"a value missing at the end", {"--user"}, "error: --user needs a value"},
        {"a value missing before the next option", {"--user", "--server", "http://h/"}, "error: --user needs a value"},
        {"a value for a switch", {"--show=yes"}, "error: --show takes no value"},
        {"the server twice", {"--server", "http://a/", "--server", "http://b/"}, "error: --server: given twice"},
        {"the user twice", {"--user", "a", "--user=b"}, "error: --user: given twice"},
        {"a server without a scheme",
         {"--server", "dav.example/dav"},
         "error: --server: \"dav.example/dav\" is not an http:// or https:// address with a host (and no user or "
         "password in it)"},
        {"a server of another scheme",
         {"--server", "ftp://dav.example/"},
         "error: --server: \"ftp://dav.example/\" is not an http:// or https:// address with a host (and no user or "
         "password in it)"},
        {"a server without a host",
         {"--server", "https:///dav"},
         "error: --server: \"https:///dav\" is not an http:// or https:// address with a host (and no user or "
         "password in it)"},
        {"a password in the server's address",
         {"--server", "https://ana:secret@dav.example/"},
         "error: --server: \"https://ana:secret@dav.example/\" is not an http:// or https:// address with a host "
         "(and no user or password in it)"},
        {"a list that is no address",
         {"--add-list", "shared list"},
         "error: --add-list: \"shared list\" is not an http:// or https:// address with a host (and no user or "
         "password in it)"},
        {"a declined list that is no address",
         {"--decline-list", "mailto:a@b"},
         "error: --decline-list: \"mailto:a@b\" is not an http:// or https:// address with a host (and no user or "
         "password in it)"},
        {"an empty user", {"--user="}, "error: --user: \"\" is not a user name (not empty, without a colon)"},
        {"a user with a colon",
         {"--user", "ana:x"},
         "error: --user: \"ana:x\" is not a user name (not empty, without a colon)"},
        {"an empty project", {"--stop-project="}, "error: --stop-project: an empty project name"},
        {"a digest too short",
         {"--accept-certificate", "0123"},
         "error: --accept-certificate: \"0123\" is not a SHA-256 digest: 64 hex digits, or 32 pairs of them between "
         "colons"},
        {"a digest one digit too long",
         {"--accept-certificate", std::string(kDigest) + "0"},
         "error: --accept-certificate: \"" + std::string(kDigest) +
             "0\" is not a SHA-256 digest: 64 hex digits, or 32 pairs of them between colons"},
        {"a digest with a letter past f",
         {"--accept-certificate", std::string(kDigest).replace(0, 1, "g")},
         "error: --accept-certificate: \"" + std::string(kDigest).replace(0, 1, "g") +
             "\" is not a SHA-256 digest: 64 hex digits, or 32 pairs of them between colons"},
        {"a digest with colons out of place",
         {"--accept-certificate", "0:123" + std::string(kColonDigest).substr(5)},
         "error: --accept-certificate: \"0:123" + std::string(kColonDigest).substr(5) +
             "\" is not a SHA-256 digest: 64 hex digits, or 32 pairs of them between colons"},
        {"a SHA-1 digest between colons",
         {"--accept-certificate", std::string(kColonDigest).substr(0, 59)},
         "error: --accept-certificate: \"" + std::string(kColonDigest).substr(0, 59) +
             "\" is not a SHA-256 digest: 64 hex digits, or 32 pairs of them between colons"},
        {"a list both added and declined",
         {"--add-list", "https://h/l/", "--decline-list", "HTTPS://H/l/"},
         "error: the list https://h/l/ is both added (--add-list) and declined (--decline-list)"},
        {"a line break in a value",
         {"--user", "ana\nroot"},
         "error: argument 2 holds a control character or is not UTF-8 text"},
        {"an escape in an option",
         {"--show", "--\x1b[2J"},
         "error: argument 2 holds a control character or is not UTF-8 text"},
        {"bytes that are no UTF-8",
         {"--sync-project", "\xff\xfe"},
         "error: argument 2 holds a control character or is not UTF-8 text"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.arguments), c.expected) << c.what;
}

// Only what changes the state file is saved; a request of nothing else
// shows the settings.
TEST(SyncSettingsOptions, WhatChangesTheState) {
    struct Changing {
        Arguments arguments;
        bool changesState;
    };
    const Changing cases[] = {
        {{}, false},
        {{"--show"}, false},
        {{"--password-stdin"}, false},
        {{"--server", "http://h/"}, true},
        {{"--user", "u"}, true},
        {{"--accept-certificate", kDigest}, true},
        {{"--sync-project", "P"}, true},
        {{"--stop-project", "P"}, true},
        {{"--add-list", "http://h/l/"}, true},
        {{"--decline-list", "http://h/l/"}, true},
    };
    for (const Changing& c : cases) {
        const auto parsed = ParseSyncSettings(c.arguments);
        ASSERT_TRUE(std::holds_alternative<SyncSettingsRequest>(parsed));
        EXPECT_EQ(std::get<SyncSettingsRequest>(parsed).ChangesState(), c.changesState)
            << (c.arguments.empty() ? std::string("(none)") : c.arguments.front());
    }
}

}  // namespace
}  // namespace fq
