#pragma once
// A tiny file system of its own in a temporary folder, filled to the last byte: a write there fails as
// on a full disk. Mounting needs root; elsewhere ready() is false and why() says so.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

class FullDisk {
public:
    FullDisk()
    {
        if (geteuid() != 0) {
            m_why = QStringLiteral("a full disk needs a file system of its own, mounted as root");
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
            m_why = QStringLiteral("tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
        fill();
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool ready() const { return m_mounted && m_full; }
    QString why() const { return m_why; }
    QString folder() const { return m_dir.path(); }
    static QString fillerName() { return QStringLiteral("filler"); }

    // A file written before the disk is full again (an "old" output); the message when it cannot be.
    QString keep(const QString& path, const QByteArray& bytes)
    {
        QFile::remove(filler());
        QFile f(path);
        const bool written = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
        f.close();
        fill();
        return written ? QString() : QStringLiteral("cannot write ") + path;
    }

private:
    QString filler() const { return m_dir.path() + u'/' + fillerName(); }
    void fill()
    {
        QFile f(filler());
        m_full = false;
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, '\0');
        while (f.write(block) == block.size()) { }
        const QByteArray byte(1, '\0');
        while (f.write(byte) == 1) { }
        m_full = true;
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_full = false;
    QString m_why;
};

} // namespace testing_support
