// Secure addresses are verified: a server whose certificate no authority signed is not talked to.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <thread>

#include "platform/net/WebTransfer.h"

namespace hunt::test {
namespace {

// A certificate for 127.0.0.1 signed by its own key, made for the test.
struct SelfSigned {
  SelfSigned() {
    key = EVP_RSA_gen(2048);
    cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
};

TEST(WebHttps, ASelfSignedServerIsRefused) {
  SelfSigned identity;
  httplib::SSLServer server(identity.cert, identity.key);
  ASSERT_TRUE(server.is_valid());
  server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, hunter", "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));

  // The server itself answers, to a client told not to check it ...
  httplib::SSLClient unchecked("127.0.0.1", port);
  unchecked.enable_server_certificate_verification(false);
  const auto plain = unchecked.Get("/text");
  const bool serverAnswers = plain && plain->status == 200 && plain->body == "hello, hunter";

  // ... but not to the game's client.
  WebLimits limits;
  limits.timeoutSeconds = 5;
  const WebResponse r = WebTransfer::Run("https://127.0.0.1:" + std::to_string(port) + "/text", "", limits);
  server.stop();
  listener.join();

  ASSERT_TRUE(serverAnswers) << "the test's own server did not answer";
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace hunt::test
