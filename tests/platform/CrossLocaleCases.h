#pragma once
// Dates written under one regional format and read under another: the
// ones that read only one way come back; a date that reads two ways is not
// read, unless the reader's own format reads it, its own way.
#include <vector>

#include "datetext.h"

namespace fq::test {

enum class Region { US, GB, DE };  // en_US, en_GB, de_DE

enum class Reading { Same, NotRead, OwnFormat };

struct CrossLocaleCase {
    Region writer, reader;
    platform::CivilDateTime value;  // written as a date alone at midnight
    Reading reading;
    platform::CivilDateTime readAs = {};  // for OwnFormat
};

inline bool IsMidnight(const platform::CivilDateTime& v) {
    return v.hour == 0 && v.minute == 0 && v.second == 0;
}

inline std::vector<CrossLocaleCase> CrossLocaleCases() {
    const platform::CivilDateTime oneWay[] = {
        {2026, 3, 14, 9, 30, 5, 0}, {2026, 3, 14, 21, 30, 5, 0}, {2026, 3, 14, 12, 0, 0, 0},
        {2026, 3, 14, 0, 30, 0, 0}, {2026, 3, 14, 0, 0, 0, 0},   {1850, 12, 31, 23, 59, 59, 0},
        {2026, 12, 12, 7, 0, 0, 0},  // the same date whichever comes first
    };
    const platform::CivilDateTime twoWays{2026, 3, 4, 9, 30, 5, 0};
    const platform::CivilDateTime twoWaysAtMidnight{2026, 3, 4, 0, 0, 0, 0};
    const platform::CivilDateTime thirdOfApril{2026, 4, 3, 0, 0, 0, 0};

    std::vector<CrossLocaleCase> cases;
    for (Region writer : {Region::US, Region::GB, Region::DE}) {
        for (Region reader : {Region::US, Region::GB, Region::DE}) {
            if (writer == reader) continue;
            for (const platform::CivilDateTime& value : oneWay) cases.push_back({writer, reader, value, Reading::Same});
            cases.push_back({writer, reader, twoWays, Reading::NotRead});
            // 03/04/2026 and 04/03/2026 both read as the reader's own format
            // reads them, whatever the writer meant; with dots or slashes
            // that are not the reader's they read two ways, so not at all.
            const bool slashes = writer != Region::DE && reader != Region::DE;
            cases.push_back({writer, reader, twoWaysAtMidnight, slashes ? Reading::OwnFormat : Reading::NotRead,
                             thirdOfApril});
        }
    }
    return cases;
}

}  // namespace fq::test
