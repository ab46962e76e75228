#include "platform/Memory.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 MiB = 1024 * 1024;
constexpr quint64 GiB = 1024 * MiB;

// A set of /proc and /sys files: path under the root, content.
using SystemFiles = QList<std::pair<QString, QByteArray>>;

QByteArray Kilobytes(quint64 bytes) {
    return QByteArray::number(bytes / 1024) + " kB";
}

QByteArray MemInfo(quint64 available) {
    return "MemTotal:       99999999 kB\nMemFree:        1 kB\nMemAvailable:   " + Kilobytes(available) +
           "\nBuffers:        1 kB\n";
}

quint64 RealVmSize() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}

// Sets the process's own address-space limit this far above the size it has now (in whole kilobytes), or with no
// limit at all, for as long as it lives; the limit it had comes back after.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::optional<quint64> above) {
        if (::getrlimit(RLIMIT_AS, &old_) != 0)
            return;
        struct rlimit limit = old_;
        if (above) {
            const quint64 size = RealVmSize();
            if (size == 0)
                return;
            limit.rlim_cur = static_cast<rlim_t>((size / 1024 + 1) * 1024 + *above);
        } else {
            limit.rlim_cur = RLIM_INFINITY;
        }
        if (old_.rlim_max != RLIM_INFINITY && old_.rlim_max < limit.rlim_cur)
            return;
        set_ = ::setrlimit(RLIMIT_AS, &limit) == 0;
        limit_ = above ? limit.rlim_cur : 0;
    }
    ~AddressSpaceLimit() {
        if (set_)
            ::setrlimit(RLIMIT_AS, &old_);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    // Whether the limit asked for is in force (the hard limit may be too low for it), and the limit set.
    bool set() const { return set_; }
    quint64 limit() const { return limit_; }

private:
    struct rlimit old_ {};
    bool set_ = false;
    quint64 limit_ = 0;
};

} // namespace

class tst_Memory : public QObject {
    Q_OBJECT
private slots:
    // The room is the tightest of what the system, the address-space limit and the memory control groups leave.
    // "limit room" asks for an address-space limit that leaves that much above the size the status file gives; a
    // status file without VmSize leaves the whole limit.
    void roomIsTheTightestLimit_data() {
        QTest::addColumn<SystemFiles>("files");
        QTest::addColumn<quint64>("limitRoom");
        QTest::addColumn<quint64>("expected");
        const auto meminfo = std::pair(u"proc/meminfo"_s, MemInfo(6 * GiB));
        QTest::newRow("only the memory available") << SystemFiles{meminfo} << quint64(0) << 6 * GiB;

        QTest::newRow("address-space limit tighter than the memory available")
            << SystemFiles{meminfo} << 3 * GiB << 3 * GiB;
        QTest::newRow("address-space limit looser than the memory available")
            << SystemFiles{meminfo} << 7 * GiB << 6 * GiB;

        const auto v2 = std::pair(u"proc/self/cgroup"_s, QByteArray("0::/user.slice/app.scope\n"));
        const QString leaf = u"sys/fs/cgroup/user.slice/app.scope/"_s;
        const QString parent = u"sys/fs/cgroup/user.slice/"_s;
        QTest::newRow("control group limit, less what the group uses")
            << SystemFiles{meminfo,
                           v2,
                           {leaf + u"memory.max"_s, "2147483648\n"},
                           {leaf + u"memory.current"_s, QByteArray::number(1536 * MiB) + '\n'}}
            << quint64(0) << 512 * MiB;
        QTest::newRow("file pages not used of late count as room")
            << SystemFiles{meminfo,
                           v2,
                           {leaf + u"memory.max"_s, "2147483648\n"},
                           {leaf + u"memory.current"_s, QByteArray::number(1536 * MiB) + '\n'},
                           {leaf + u"memory.stat"_s,
                            "anon 1\nfile 2\nactive_file 3\ninactive_file " + QByteArray::number(256 * MiB) + "\n"}}
            << quint64(0) << 768 * MiB;
        QTest::newRow("a group above is tighter")
            << SystemFiles{meminfo,
                           v2,
                           {leaf + u"memory.max"_s, "2147483648\n"},
                           {leaf + u"memory.current"_s, QByteArray::number(1536 * MiB) + '\n'},
                           {parent + u"memory.max"_s, QByteArray::number(4 * GiB) + '\n'},
                           {parent + u"memory.current"_s, QByteArray::number(3900 * MiB) + '\n'}}
            << quint64(0) << 196 * MiB;
        QTest::newRow("no limit on the group")
            << SystemFiles{meminfo, v2, {leaf + u"memory.max"_s, "max\n"}, {leaf + u"memory.current"_s, "10\n"}}
            << quint64(0) << 6 * GiB;
        QTest::newRow("group uses more than its limit")
            << SystemFiles{meminfo, v2, {leaf + u"memory.max"_s, "1000\n"}, {leaf + u"memory.current"_s, "5000\n"}}
            << quint64(0) << quint64(0);
        QTest::newRow("the unified hierarchy beside the older one")
            << SystemFiles{meminfo,
                           {u"proc/self/cgroup"_s, "0::/app\n"},
                           {u"sys/fs/cgroup/unified/app/memory.max"_s, QByteArray::number(GiB) + '\n'},
                           {u"sys/fs/cgroup/unified/app/memory.current"_s, QByteArray::number(256 * MiB) + '\n'}}
            << quint64(0) << 768 * MiB;

        const QString v1 = u"sys/fs/cgroup/memory/job/"_s;
        QTest::newRow("memory controller of the older hierarchy")
            << SystemFiles{meminfo,
                           {u"proc/self/cgroup"_s, "9:name=systemd:/\n4:cpu,memory:/job\n1:cpu:/\n0::/\n"},
                           {v1 + u"memory.limit_in_bytes"_s, QByteArray::number(GiB) + '\n'},
                           {v1 + u"memory.usage_in_bytes"_s, QByteArray::number(900 * MiB) + '\n'},
                           {v1 + u"memory.stat"_s,
                            "inactive_file 1\ntotal_inactive_file " + QByteArray::number(100 * MiB) + '\n'}}
            << quint64(0) << 224 * MiB;
        QTest::newRow("all three: the group is tightest")
            << SystemFiles{meminfo,
                           v2,
                           {leaf + u"memory.max"_s, QByteArray::number(GiB) + '\n'},
                           {leaf + u"memory.current"_s, QByteArray::number(GiB - 64 * MiB) + '\n'}}
            << 2 * GiB << 64 * MiB;
    }
    void roomIsTheTightestLimit() {
        QFETCH(SystemFiles, files);
        QFETCH(quint64, limitRoom);
        QFETCH(quint64, expected);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The real limit is the process's own: it is set well above the size the process has, so that the test may
        // still take memory while the status file says how much room it leaves.
        // A row without one runs with no limit at all.
        const AddressSpaceLimit limit(limitRoom > 0 ? std::optional(16 * GiB) : std::nullopt);
        if (!limit.set())
            QSKIP("the hard address-space limit is too low for this row");
        if (limitRoom > 0)
            files << std::pair(u"proc/self/status"_s, "Name:\ttst_memory\nVmPeak:\t1 kB\nVmSize:\t" +
                                                          Kilobytes(limit.limit() - limitRoom) + "\nVmRSS:\t1 kB\n");
        for (const auto& [path, content] : files) {
            QVERIFY(QDir(root.path()).mkpath(QFileInfo(path).path()));
            QFile file(root.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        platform::SetSystemRoot(root.path());
        const auto reset = qScopeGuard([] { platform::SetSystemRoot({}); });

        QCOMPARE(platform::MemoryRoom(), std::optional<quint64>(expected));
        QVERIFY(!platform::ExceedsAvailableMemory(expected));
        QVERIFY(platform::ExceedsAvailableMemory(expected + 1));
    }

    // Where a figure cannot be read, the others still count: no meminfo gives the machine's memory, and a limit with
    // no size to subtract leaves the whole limit.
    void missingFiguresFallBack() {
        std::optional<AddressSpaceLimit> limit(std::in_place, std::nullopt);
        if (!limit->set())
            QSKIP("the hard address-space limit is too low for this test");
        QTemporaryDir root;
        QVERIFY(root.isValid());
        platform::SetSystemRoot(root.path());
        const auto reset = qScopeGuard([] { platform::SetSystemRoot({}); });
        const quint64 machine = quint64(::sysconf(_SC_PHYS_PAGES)) * quint64(::sysconf(_SC_PAGE_SIZE));
        QCOMPARE(platform::MemoryRoom(), std::optional<quint64>(machine));

        limit.reset();
        limit.emplace(16 * GiB);
        if (!limit->set())
            QSKIP("the hard address-space limit is too low to set one above the process's size");
        QCOMPARE(platform::MemoryRoom(), std::optional<quint64>(std::min<quint64>(machine, limit->limit())));
    }

    // Without the seam the process's own figures are read: a limit just above its size leaves little room.
    void theProcessOwnFiguresAreRead() {
        const AddressSpaceLimit limit(64 * MiB);
        if (!limit.set())
            QSKIP("the hard address-space limit is too low to set one above the process's size");
        const std::optional<quint64> room = platform::MemoryRoom();
        QVERIFY(room);
        QVERIFY2(*room <= 64 * MiB + 1024 && *room > 32 * MiB, qPrintable(QString::number(*room)));
        QVERIFY(platform::ExceedsAvailableMemory(128 * MiB));
    }
};

QTEST_GUILESS_MAIN(tst_Memory)
#include "tst_memory.moc"
