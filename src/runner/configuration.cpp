/*
 * Turns two TOML files into one Configuration, or into nothing. loadConfiguration parses the sites
 * file and then the email file, and stops at the first that does not parse. Only then do
 * readEmailSettings and readSites copy the values, through ConfigFile::read, which notes missing
 * keys in a flag instead of stopping. That flag is tested last and decides whether the result is
 * handed out.
 */
#include "runner/configuration.hpp"

#include "os/console.hpp"
#include "os/files.hpp"
#include "runner/toml_tables.hpp"

namespace tallyhawk {
namespace {

/// One of the two files, known by its `fileWord`: "sites" or "email".
class ConfigFile {
public:
    ConfigFile(std::string fileWord, const Logger& logger, std::string nowDT)
        : fileWord_(std::move(fileWord)), logger_(logger), nowDT_(std::move(nowDT)) {}

    /// The parser's own complaint is never shown: it could quote the password.
    std::optional<TomlTables> load() const {
        const std::string path = "/etc/tallyhawk/" + fileWord_ + ".toml";
        // A file that cannot be opened or read makes readFile throw, so an empty result stands for
        // a syntax error alone.
        std::optional<TomlTables> tables = parseTomlTables(readFile(path));
        if (!tables) {
            logger_.error(nowDT_ + ": Unable to parse '" + path + "'");
            printLine("Error: unable to parse toml " + fileWord_ + " config file");
        }
        return tables;
    }

    /// A missing key is logged and reading goes on, so that one run shows all of them.
    template <typename Field>
    void read(const TomlTable& table, const std::string& key, Field& field) {
        const auto entry = table.values.find(key);
        if (entry == table.values.end()) {
            // The field keeps its earlier value here, which does no harm because this flag makes
            // loadConfiguration discard the whole result.
            tomlErrors_ = true;
            logKeyParseError(key, table.name);
            return;
        }
        // The type of the field selects the alternative to look for. A quoted "587" under
        // "starttls-port" is a string, not an integer, so the port becomes 0 and no error is
        // noted.
        const Field* value = std::get_if<Field>(&entry->second);
        field = value ? *value : Field{};
    }

    bool tomlErrors() const { return tomlErrors_; }

private:
    void logKeyParseError(const std::string& key, const std::string& tableName) const {
        logger_.error(nowDT_ + ": unable to parse '" + key + "' key from table: " + tableName +
                      " in " + fileWord_ + ".toml.");
    }

    std::string fileWord_;
    // Only referred to, so the logger must outlive this object.
    const Logger& logger_;
    std::string nowDT_;
    // Never reset: one missing key in one table is enough to reject the configuration.
    bool tomlErrors_ = false;
};

EmailSettings readEmailSettings(ConfigFile& file, const TomlTables& tables) {
    EmailSettings email;
    // The tables all write to the same settings, so later ones win, yet a key missing from an
    // earlier table still counts as an error. Without tables the defaults remain.
    for (const TomlTable& table : tables) {
        file.read(table, "hostname", email.hostname);
        file.read(table, "starttls-port", email.starttlsPort);
        file.read(table, "sender-address", email.senderAddress);
        file.read(table, "sender-password", email.senderPassword);
    }
    return email;
}

std::vector<Site> readSites(ConfigFile& file, const TomlTables& tables) {
    std::vector<Site> sites;
    for (const TomlTable& table : tables) {
        // Added first and filled in place; the reference stays valid because the vector does not
        // grow again within this round.
        Site& site = sites.emplace_back();
        site.name = table.name;
        file.read(table, "log-file", site.logFile);
        file.read(table, "output", site.output);
        file.read(table, "append-date", site.appendDate);
        file.read(table, "delete-after", site.deleteAfter);
        file.read(table, "email-addresses", site.emailAddresses);
    }
    return sites;
}

} // namespace

std::optional<Configuration> loadConfiguration(const Logger& logger, const std::string& nowDT) {
    ConfigFile sitesFile("sites", logger, nowDT);
    const std::optional<TomlTables> tomlSitesTable = sitesFile.load();
    if (!tomlSitesTable) {
        return std::nullopt;
    }
    ConfigFile emailFile("email", logger, nowDT);
    const std::optional<TomlTables> tomlEmailTable = emailFile.load();
    if (!tomlEmailTable) {
        return std::nullopt;
    }

    // Both readers run before either flag is tested, so one run logs the missing keys of both
    // files, those of the email file first.
    Configuration configuration{.email = readEmailSettings(emailFile, *tomlEmailTable),
                                .sites = readSites(sitesFile, *tomlSitesTable)};
    if (emailFile.tomlErrors() || sitesFile.tomlErrors()) {
        printLine("Errors in toml config file. Please see '~/.tallyhawk/tallyhawk.log'");
        return std::nullopt;
    }
    return configuration;
}

} // namespace tallyhawk
