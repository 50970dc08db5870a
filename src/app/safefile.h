// Reading and replacing small files so that no fault of the file system, of
// the file's type or of an interrupted run damages them.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tirvolo {

// The whole contents of a regular file of at most maxBytes bytes (a symbolic
// link is followed). nullopt, with the reason when wanted, for anything else:
// a missing file, a folder, a FIFO or device (never waited on), a file too
// large or unreadable.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes, QString* reason = nullptr);

// Replaces the file's contents with data, whole or not at all: the data goes
// to a temporary file beside it (named path + kReplaceSuffix + six characters),
// is flushed to the disk and renamed over the file. The file keeps its
// permission bits and owner; a new file gets the permissions the umask
// allows. A symbolic link to a regular file is kept and its target replaced.
// Refused, so that the previous file stays byte for byte: a file that this
// user may not write, a folder or anything else that is not a regular file in
// the way. On failure returns false with a short reason ("Permission denied",
// "No space left on device", ...) and leaves no temporary file.
bool ReplaceFileContents(const QString& path, const QByteArray& data, QString* reason = nullptr);

inline constexpr char kReplaceSuffix[] = ".new-";

// Removes the temporary files an interrupted ReplaceFileContents of the file
// left beside it, or beside the target of a link (regular files and links
// only, never folders). Returns how many were removed.
int RemoveReplaceLeftovers(const QString& path);

}  // namespace tirvolo
