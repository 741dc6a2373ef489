// A stand-in for the identity-query program, for the demo and the tests: takes the service user, the
// password and the identity number, and writes "NVI.TXT" into its working folder as the real program
// would, in Windows-1254 with CR LF line ends. It answers from files, not from the population registry:
//   answers/<number>.txt    written as the answer, byte for byte
//   answers/<number>.none   no answer file at all
//   answers/<number>.wait   first waits as many seconds as the file says (an unresponsive service)
//   otherwise               NVI-ORNEK.TXT (working folder, else beside this program) with line 3 set to
//                           the number asked, so that any number gets the sample person
// Every call also leaves its arguments in ARGS.TXT, one a line.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

fs::path programFolder(const char* argv0)
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::absolute(argv0).parent_path() : self.parent_path();
}

// The sample answer with the asked number on line 3.
std::string sampleFor(const std::string& sample, const std::string& number)
{
    std::string out;
    std::istringstream in(sample);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        const bool cr = !line.empty() && line.back() == '\r';
        if (n == 3)
            line = number + (cr ? "\r" : "");
        out += line + "\n";
    }
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return 2;
    const std::string number = argv[3];
    writeFile("ARGS.TXT", std::string(argv[1]) + "\n" + argv[2] + "\n" + number + "\n");
    const fs::path answers = fs::path("answers");
    std::string bytes;
    if (readFile(answers / (number + ".wait"), bytes))
        std::this_thread::sleep_for(std::chrono::seconds(std::stoi(bytes.empty() ? std::string("3600") : bytes)));
    if (fs::exists(answers / (number + ".none")))
        return 0;
    if (readFile(answers / (number + ".txt"), bytes))
        return writeFile("NVI.TXT", bytes) ? 0 : 1;
    if (readFile("NVI-ORNEK.TXT", bytes) || readFile(programFolder(argv[0]) / "NVI-ORNEK.TXT", bytes))
        return writeFile("NVI.TXT", sampleFor(bytes, number)) ? 0 : 1;
    // "Kayıt bulunamadı" in Windows-1254.
    return writeFile("NVI.TXT", "HK1:1\r\nKay\xFDt bulunamad\xFD\r\n") ? 0 : 1;
}
