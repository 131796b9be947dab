#pragma once

#include "platform/Error.h"

#include <QString>

namespace tgx::test {

// The text of the Error that `operation` raises; "" when it raises none.
template <typename Operation> QString RaisedText(Operation&& operation)
{
    try {
        operation();
    } catch (const Error& e) {
        return e.message();
    }
    return QString();
}

} // namespace tgx::test
