#pragma once
// The error number of a constraint violation of its own kind: a row that a statement or
// a commit would remove is still used by rows of another table.

namespace zelmor::errnum {
constexpr long RecordInUse = -2147217872; // 0x80040E30
} // namespace zelmor::errnum
