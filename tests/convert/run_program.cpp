/*
 * Runs a program in a child process and collects its standard output through a pipe, then turns
 * its wait status into an exit code. The pipe is read to its end before the wait, because a child
 * that fills the pipe would block and never exit.
 */
#include "run_program.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

ProgramRun run_program(const std::string& binary, const std::vector<std::string>& args,
                       const std::filesystem::path& directory, rlim_t file_size_limit_bytes) {
    ProgramRun run;
    int pipe_ends[2] = {-1, -1};
    if (pipe(pipe_ends) != 0) {
        return run;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe_ends[1], STDOUT_FILENO);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        // Set in the child, so the test process keeps its own limits.
        if (file_size_limit_bytes != 0) {
            const rlimit limit{file_size_limit_bytes, file_size_limit_bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (chdir(directory.c_str()) == 0) {
            execv(binary.c_str(), argv.data());
        }
        // _exit leaves the output buffers copied from the parent unflushed.
        _exit(127);
    }
    // While the parent holds a write end, read never reports the end.
    close(pipe_ends[1]);
    char chunk[4096];
    for (;;) {
        const ssize_t got = read(pipe_ends[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        run.stdout_bytes.append(chunk, static_cast<size_t>(got));
    }
    close(pipe_ends[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        // Signal 9, for example, gives 137.
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return run;
}
