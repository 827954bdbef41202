// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/Keyring.h"

#include "exchange/SharedLibrary.h"
#include "text/Catalogue.h"

#include <cstdlib>
#include <mutex>
#include <sys/stat.h>

// Only the types and the schema's layout come from the header; every function is looked up in
// the library when it is loaded.
#include <libsecret/secret.h>

namespace {

#define DATELARK_LIBSECRET_FUNCTIONS(X)                                                            \
    X(secret_password_lookup_sync)                                                                 \
    X(secret_password_store_sync)                                                                  \
    X(secret_password_clear_sync)                                                                  \
    X(secret_password_free)                                                                        \
    X(g_error_free)

DATELARK_FUNCTION_TABLE(Libsecret, DATELARK_LIBSECRET_FUNCTIONS)

// The window asks the keyring from its own thread and from the publish's: the first load of the
// library must happen once.
std::mutex loading;

const Libsecret* LoadLibsecret(std::string& error)
{
    std::lock_guard<std::mutex> lock(loading);
    // g_error_free comes from GLib, which libsecret brings: a lookup in its handle finds it.
    return LoadFunctionTable<Libsecret>("libsecret", DATELARK_LIBSECRET_SONAME, error);
}

// The entries of both programs; the name is what the desktop's keyring manager shows as their
// kind.
const SecretSchema kSchema = {"org.datelark.Password",
                              SECRET_SCHEMA_NONE,
                              {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                              0,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr,
                              nullptr};

// Without a session bus GLib would try to start one of its own (dbus-launch), which a terminal
// without a desktop must not get as a side effect of a lookup.
bool SessionBusKnown()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && address[0] != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info = {};
    return runtime != nullptr && runtime[0] == '/' &&
           stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

const Libsecret* Reach(std::string& error)
{
    if (!SessionBusKnown()) {
        error = Catalogue::TrUtf8("no desktop session bus to reach a keyring on");
        return nullptr;
    }
    return LoadLibsecret(error);
}

// error takes the keyring's message; true when there was one.
bool TakeError(const Libsecret& secret, GError* failure, std::string& error)
{
    if (failure == nullptr) {
        return false;
    }
    error =
        Catalogue::TrUtf8("the keyring: %1", {failure->message != nullptr ? failure->message : ""});
    secret.g_error_free(failure);
    return true;
}

} // namespace

Keyring::Answer Keyring::Lookup(const std::string& server, const std::string& user,
                                std::string& password, std::string& error)
{
    const Libsecret* secret = Reach(error);
    if (secret == nullptr) {
        return Answer::Unavailable;
    }
    GError* failure = nullptr;
    gchar* found = secret->secret_password_lookup_sync(
        &kSchema, nullptr, &failure, "server", server.c_str(), "user", user.c_str(), nullptr);
    if (TakeError(*secret, failure, error)) {
        return Answer::Unavailable;
    }
    if (found == nullptr) {
        return Answer::NotFound;
    }
    password = found;
    secret->secret_password_free(found);
    return Answer::Found;
}

bool Keyring::Store(const std::string& server, const std::string& user, const std::string& password,
                    std::string& error)
{
    const Libsecret* secret = Reach(error);
    if (secret == nullptr) {
        return false;
    }
    const std::string label = "Datelark: " + (user.empty() ? "" : user + " on ") + server;
    GError* failure = nullptr;
    const gboolean stored = secret->secret_password_store_sync(
        &kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr, &failure,
        "server", server.c_str(), "user", user.c_str(), nullptr);
    if (TakeError(*secret, failure, error)) {
        return false;
    }
    if (!stored) {
        error = Catalogue::TrUtf8("the keyring did not keep the password");
    }
    return stored;
}

bool Keyring::Forget(const std::string& server, const std::string& user, std::string& error)
{
    const Libsecret* secret = Reach(error);
    if (secret == nullptr) {
        return false;
    }
    GError* failure = nullptr;
    secret->secret_password_clear_sync(&kSchema, nullptr, &failure, "server", server.c_str(),
                                       "user", user.c_str(), nullptr);
    return !TakeError(*secret, failure, error);
}
