#include "testsupport/server/TestCertificates.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace Kest::Testing {

namespace {

constexpr const char* kDays = "365";
// What the server certificate is for: the loopback address and name, nothing else.
constexpr const char* kServerExtensions =
    "basicConstraints = CA:FALSE\n"
    "keyUsage = critical, digitalSignature, keyEncipherment\n"
    "extendedKeyUsage = serverAuth\n"
    "subjectAltName = IP:127.0.0.1, DNS:localhost\n";

// Runs openssl with an argument vector, never through a shell, so a folder
// name cannot change the command; its output goes to the log file.
int RunOpenssl(std::vector<std::string> arguments, const fs::path& log)
{
    arguments.insert(arguments.begin(), "openssl");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TestCertificates InFolder(const fs::path& folder)
{
    TestCertificates files;
    files.folder = folder.string();
    files.caFile = (folder / "ca.pem").string();
    files.serverCertificateFile = (folder / "server.pem").string();
    files.serverKeyFile = (folder / "server.key").string();
    return files;
}

bool Reusable(const TestCertificates& files, const fs::path& log)
{
    for (const std::string& path : { files.caFile, files.serverCertificateFile, files.serverKeyFile }) {
        if (!fs::is_regular_file(path))
            return false;
    }
    if (RunOpenssl({ "verify", "-CAfile", files.caFile, files.serverCertificateFile }, log) != 0
        || RunOpenssl({ "x509", "-checkend", "86400", "-noout", "-in", files.caFile }, log) != 0
        || RunOpenssl({ "x509", "-checkend", "86400", "-noout", "-in", files.serverCertificateFile }, log) != 0)
        return false;
    // The key must be the certificate's own.
    const fs::path folder(files.folder);
    const std::string ofCertificate = (folder / "certificate.pub").string();
    const std::string ofKey = (folder / "key.pub").string();
    const bool matching
        = RunOpenssl({ "x509", "-in", files.serverCertificateFile, "-noout", "-pubkey", "-out", ofCertificate }, log) == 0
        && RunOpenssl({ "pkey", "-in", files.serverKeyFile, "-pubout", "-out", ofKey }, log) == 0
        && ReadText(ofCertificate) == ReadText(ofKey);
    std::error_code ignored;
    fs::remove(ofCertificate, ignored);
    fs::remove(ofKey, ignored);
    return matching;
}

void Make(const TestCertificates& files, const fs::path& folder, const fs::path& log)
{
    const std::string caKey = (folder / "ca.key").string();
    const std::string request = (folder / "server.csr").string();
    const std::string extensions = (folder / "server.ext").string();
    {
        std::ofstream out(extensions, std::ios::binary | std::ios::trunc);
        out << kServerExtensions;
    }
    const std::vector<std::vector<std::string>> steps {
        { "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
          "-keyout", caKey, "-out", files.caFile, "-days", kDays, "-subj", "/CN=Vesker stand-in test CA",
          "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign" },
        { "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
          "-keyout", files.serverKeyFile, "-out", request, "-subj", "/CN=localhost" },
        { "x509", "-req", "-in", request, "-CA", files.caFile, "-CAkey", caKey, "-CAcreateserial",
          "-out", files.serverCertificateFile, "-days", kDays, "-extfile", extensions },
    };
    for (const auto& step : steps) {
        if (RunOpenssl(step, log) != 0)
            throw std::runtime_error("openssl " + step.front() + " failed in " + folder.string() + ":\n" + ReadText(log));
    }
    std::error_code ignored;
    fs::remove(request, ignored);
    fs::remove(extensions, ignored);
}

// The authority of the process and the folder it lives in, removed at exit.
struct RunCertificates {
    RunCertificates()
    {
        std::string pattern = (fs::temp_directory_path() / "kest-standin-ca-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder for the test CA");
        files = TestCertificates::MakeOrReuse(pattern);
    }
    ~RunCertificates()
    {
        std::error_code ignored;
        fs::remove_all(files.folder, ignored);
    }
    TestCertificates files;
};

}

TestCertificates TestCertificates::MakeOrReuse(const fs::path& folder)
{
    fs::create_directories(folder);
    const fs::path absolute = fs::absolute(folder);
    const TestCertificates files = InFolder(absolute);
    const fs::path log = absolute / "openssl.log";
    std::error_code ignored;
    fs::remove(log, ignored);
    if (!Reusable(files, log))
        Make(files, absolute, log);
    fs::remove(log, ignored);
    return files;
}

const TestCertificates& TestCertificates::ForThisRun()
{
    static RunCertificates run;
    return run.files;
}

}
