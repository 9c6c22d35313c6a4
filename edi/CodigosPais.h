// Country codes as the electronic invoice writes them: the three-letter form of ISO 3166-1.
#pragma once

#include <QString>

// The three-letter code of a country stored by its two-letter code (ISO 3166-1 alpha-2), read
// from the Debian iso-codes data. A three-letter code is returned as it is (in capitals); a code
// that is not in the table is returned as stored, so the document shows what the country table
// holds.
QString CodigoPaisAlfa3(const QString &Codigo);
