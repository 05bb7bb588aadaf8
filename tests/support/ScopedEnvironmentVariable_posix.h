#pragma once
// An environment variable set, or unset, for the life of the object; then
// restored as it was, unset again when it was not set before.
#include <stdlib.h>

#include <optional>
#include <string>

namespace fq::test {

class ScopedEnvironmentVariable {
public:
    // A null value unsets the variable.
    ScopedEnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        Put(value);
    }
    ScopedEnvironmentVariable(const char* name, const std::string& value)
        : ScopedEnvironmentVariable(name, value.c_str()) {}
    ~ScopedEnvironmentVariable() { Put(old_ ? old_->c_str() : nullptr); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void Put(const char* value) const { value ? setenv(name_.c_str(), value, 1) : unsetenv(name_.c_str()); }

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace fq::test
