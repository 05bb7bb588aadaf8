/*
 * Turns the arguments after --sync-settings into a SyncSettingsRequest. Every argument is checked
 * for plain UTF-8 first; then each name is looked up in kOptions, whose take function checks the
 * value and stores it in the request. An option's value comes after '=' or as the next argument.
 * The first refusal ends parsing with an ArgumentError that names the option, and a list both
 * added and declined is refused last.
 */
#include "SyncSettingsOptions.h"

#include <algorithm>
#include <string_view>

#include "CertificateDigest.h"
#include "DavAddress.h"
#include "utf8.h"

namespace fq {
namespace {

// Why an option's value is refused; nothing when it was taken.
using Refusal = std::optional<std::string>;
using Take = Refusal (*)(SyncSettingsRequest& request, const std::string& value);

// One command-line option: takesValue says whether a value must follow, and take checks and stores
// it.
struct Option {
    std::string_view name;
    bool takesValue;
    Take take;
};

constexpr char kAddressForm[] = "an http:// or https:// address with a host (and no user or password in it)";
constexpr char kDigestForm[] = "a SHA-256 digest: 64 hex digits, or 32 pairs of them between colons";

// For options given at most once: a second occurrence is refused even with the same value, and
// checked is empty when the value's form was wrong.
Refusal SetOnce(std::optional<std::string>& setting, std::optional<std::string> checked, const std::string& given,
                const char* form) {
    if (setting) return "given twice";
    if (!checked) return "\"" + given + "\" is not " + form;
    setting = std::move(checked);
    return std::nullopt;
}

// The address is stored in the form DavAddressOf gives back, not as typed.
Refusal AddAddress(std::vector<std::string>& addresses, const std::string& given) {
    const std::optional<std::string> address = DavAddressOf(given);
    if (!address) return "\"" + given + "\" is not " + kAddressForm;
    addresses.push_back(*address);
    return std::nullopt;
}

// Only emptiness is checked here; whether the name or identifier is in the plan is checked once
// the plan is read.
Refusal AddProjectName(std::vector<std::string>& projects, const std::string& given) {
    if (given.empty()) return "an empty project name";
    projects.push_back(given);
    return std::nullopt;
}

// HTTP's Basic authentication, which the sync uses, ends a user name at a colon.
std::optional<std::string> UserName(const std::string& given) {
    // "ann:x" and "" are refused; "ann" is taken as it is.
    if (given.empty() || given.find(':') != std::string::npos) return std::nullopt;
    return given;
}

// The order here does not matter: options are found by exact name.
const Option kOptions[] = {
    {"--server", true,
     [](SyncSettingsRequest& r, const std::string& v) { return SetOnce(r.server, DavAddressOf(v), v, kAddressForm); }},
    {"--user", true,
     [](SyncSettingsRequest& r, const std::string& v) {
         return SetOnce(r.user, UserName(v), v, "a user name (not empty, without a colon)");
     }},
    {"--password-stdin", false,
     [](SyncSettingsRequest& r, const std::string&) {
         // A flag: given twice it is simply set again.
         r.passwordFromInput = true;
         return Refusal();
     }},
    {"--accept-certificate", true,
     [](SyncSettingsRequest& r, const std::string& v) {
         return SetOnce(r.certificate, CertificateDigestOf(v), v, kDigestForm);
     }},
    {"--sync-project", true,
     [](SyncSettingsRequest& r, const std::string& v) { return AddProjectName(r.projectsToSync, v); }},
    {"--stop-project", true,
     [](SyncSettingsRequest& r, const std::string& v) { return AddProjectName(r.projectsToStop, v); }},
    {"--add-list", true, [](SyncSettingsRequest& r, const std::string& v) { return AddAddress(r.listsToAdd, v); }},
    {"--decline-list", true,
     [](SyncSettingsRequest& r, const std::string& v) { return AddAddress(r.listsToDecline, v); }},
    {"--show", false,
     [](SyncSettingsRequest& r, const std::string&) {
         r.show = true;
         return Refusal();
     }},
};

// Exact, case-sensitive match against the table; nullptr when no option has that name.
const Option* OptionNamed(std::string_view name) {
    const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                    [&](const Option& option) { return option.name == name; });
    return found == std::end(kOptions) ? nullptr : found;
}

// UTF-8 without control characters: what the state file and one line of
// an error message can hold as it is.
bool IsPlainText(const std::string& text) {
    // char may be signed, so bytes above 0x7f are negative and left to the UTF-8 check; a tab
    // (0x09) or DEL (0x7f) is refused.
    return platform::IsUtf8Text(text) &&
           std::none_of(text.begin(), text.end(), [](char c) { return (c >= 0 && c < 0x20) || c == 0x7f; });
}

// Both lists hold addresses in DavAddressOf form, so two spellings of one address are compared
// alike; the first address found in both is returned.
std::optional<std::string> BothAddedAndDeclined(const SyncSettingsRequest& request) {
    for (const std::string& url : request.listsToAdd)
        if (std::find(request.listsToDecline.begin(), request.listsToDecline.end(), url) !=
            request.listsToDecline.end())
            return url;
    return std::nullopt;
}

}  // namespace

// show and passwordFromInput are not counted: they change nothing in the state file.
bool SyncSettingsRequest::ChangesState() const {
    return server || user || certificate || !projectsToSync.empty() || !projectsToStop.empty() || !listsToAdd.empty() ||
           !listsToDecline.empty();
}

std::variant<SyncSettingsRequest, ArgumentError> ParseSyncSettings(const std::vector<std::string>& arguments) {
    // Checked over all arguments before any option is read; the position given is 1-based, so the
    // first argument is "argument 1".
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (!IsPlainText(arguments[i]))
            return ArgumentError{"argument " + std::to_string(i + 1) +
                                 " holds a control character or is not UTF-8 text"};
    SyncSettingsRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const Option* option = OptionNamed(name);
        if (option == nullptr)
            return ArgumentError{"\"" + name + "\" is no option of --sync-settings (FQ --help lists them)"};
        std::string value;
        if (equals != std::string::npos) {
            if (!option->takesValue) return ArgumentError{name + " takes no value"};
            value = argument.substr(equals + 1);
        } else if (option->takesValue) {
            // A value left out, as an empty variable in a script leaves it,
            // does not take the next option for the value.
            if (i + 1 == arguments.size() || arguments[i + 1].starts_with("--"))
                return ArgumentError{name + " needs a value"};
            // The value is consumed here, so the loop does not read it as an option.
            value = arguments[++i];
        }
        // A refusal becomes, for example, "--user: given twice".
        if (const Refusal refusal = option->take(request, value)) return ArgumentError{name + ": " + *refusal};
    }
    // Checked after all options, since the add and the decline may come in either order.
    if (const std::optional<std::string> url = BothAddedAndDeclined(request))
        return ArgumentError{"the list " + *url + " is both added (--add-list) and declined (--decline-list)"};
    return request;
}

}  // namespace fq
