#pragma once
// Runs this test executable again as a child process that plays one role (named by the
// environment variable KRM_CHILD_ROLE) in a test of what two processes do on one data folder.
// The child reports on its standard output and holds on until its standard input closes or
// it is killed; the parent waits on the pipes, never on a clock.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

class ChildProcess
{
public:
    // Starts the child running the tests of `gtestFilter` with the extra environment `env`.
    ChildProcess(const QString &gtestFilter, const QList<QPair<QByteArray, QByteArray>> &env)
    {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        const QByteArray filter = "--gtest_filter=" + gtestFilter.toUtf8();
        m_name = gtestFilter.toUtf8();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            for (const auto &e : env)
                ::setenv(e.first.constData(), e.second.constData(), 1);
            char exe[] = "/proc/self/exe";
            char *argv[] = {exe, const_cast<char *>(filter.constData()), nullptr};
            ::execv(exe, argv);
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_stdin = in[1];
        m_stdout = out[0];
    }

    ~ChildProcess()
    {
        closeInput();
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
        if (m_stdout >= 0)
            ::close(m_stdout);
    }

    bool started() const { return m_pid > 0; }

    // Reads the child's output up to the line that starts with `marker`; returns the rest
    // of that line, or a null QByteArray when the child ended without writing it.
    QByteArray waitFor(const QByteArray &marker)
    {
        for (;;) {
            const int nl = m_buffer.indexOf('\n');
            if (nl >= 0) {
                const QByteArray line = m_buffer.left(nl);
                m_buffer.remove(0, nl + 1);
                if (line.startsWith(marker))
                    return line.mid(marker.size()).trimmed() + QByteArray("");
                keep(line);
                continue;
            }
            char chunk[512];
            const ssize_t n = ::read(m_stdout, chunk, sizeof chunk);
            if (n <= 0)
                return QByteArray();
            m_buffer.append(chunk, int(n));
        }
    }

    // Lets the child finish its role and waits for its end; its exit status. A child that ends
    // otherwise than with 0 has the lines it wrote that no marker asked for shown on the
    // standard error, its own failures among them.
    int finish()
    {
        closeInput();
        const int status = wait();
        if (status != 0) {
            // What is left in the pipe, without waiting on a process the child may have left
            // holding its other end.
            if (m_stdout >= 0 && ::fcntl(m_stdout, F_SETFL, ::fcntl(m_stdout, F_GETFL) | O_NONBLOCK) == 0) {
                char chunk[512];
                ssize_t n;
                while ((n = ::read(m_stdout, chunk, sizeof chunk)) > 0) m_buffer.append(chunk, int(n));
            }
            for (const QByteArray &line : m_buffer.split('\n'))
                if (!line.isEmpty()) keep(line);
            m_buffer.clear();
            std::fprintf(stderr, "The child process %s ended with status %d; what it wrote:\n%s\n", m_name.constData(), status,
                         m_otherLines.constData());
        }
        return status;
    }

    // Closes the child's standard input without waiting: a child held by reportAndHold goes on.
    void release() { closeInput(); }

    // Kills the child (as a crash would) and waits until the system has ended it.
    void kill()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
    }

private:
    void closeInput()
    {
        if (m_stdin >= 0) {
            ::close(m_stdin);
            m_stdin = -1;
        }
    }

    int wait()
    {
        int status = 0;
        if (m_pid > 0) {
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        return status;
    }

    // A line of the child's that no marker asked for, kept up to a bound for its failure.
    void keep(const QByteArray &line)
    {
        if (m_otherLines.size() < 256 * 1024) m_otherLines += line + '\n';
    }

    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    QByteArray m_buffer;
    QByteArray m_name;
    QByteArray m_otherLines;
};

// In the child: writes "<marker> <value>" for the parent, then blocks until the parent closes
// the child's standard input.
inline void reportAndHold(const char *marker, const QByteArray &value)
{
    std::printf("%s %s\n", marker, value.constData());
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
}

// The role this process plays, or an empty text in a normal test run.
inline QByteArray childRole()
{
    return qgetenv("KRM_CHILD_ROLE");
}
