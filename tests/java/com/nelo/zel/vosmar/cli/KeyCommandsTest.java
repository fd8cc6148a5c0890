package com.nelo.zel.vosmar.cli;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertLinesMatch;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The commands that make, show and export keys, on a database with a stash file. */
class KeyCommandsTest {
  private static final String TIME = "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ";

  private static final List<String> SHOWN =
      List.of(
          "Label:       server",
          "Subject:     CN=host,O=Example,C=DE",
          "Issuer:      CN=host,O=Example,C=DE",
          "Serial:      [0-9a-f]{16,32}",
          "Valid from:  " + TIME,
          "Valid until: " + TIME,
          "Signature:   .*[Ss][Hh][Aa]256.*",
          "SHA-256:     ([0-9A-F]{2}:){31}[0-9A-F]{2}",
          "Key:         EC",
          "Key size:    256",
          "Private key: yes",
          "Trusted:     (yes|no)",
          "Default:     yes");

  @TempDir Path folder;
  private Path file;

  @BeforeEach
  void createDatabase() {
    file = folder.resolve("server.kdb");
    Vosmar.run("db", "create", file, "--password-env", "DB_PWD", "--stash");
  }

  @Test
  void selfSignMakesAnEntryAndShowsIt() {
    Vosmar.Result made = selfSign("server", "--default");

    assertEquals(0, made.exitCode(), made.err());
    assertLinesMatch(SHOWN, made.out().lines().toList());
    assertEquals("server\n", Vosmar.run("key", "list", file).out());
    assertEquals(made.out(), Vosmar.run("key", "show", file, "server").out());
  }

  @Test
  void listAndShowTellJsonWhenAsked() {
    selfSign("server", "--default");

    assertEquals(
        "{\"keys\":[\"server\"],\"requests\":[]}\n",
        Vosmar.run("key", "list", file, "--json").out());
    String shown = Vosmar.run("key", "show", file, "server", "--json").out();
    assertTrue(shown.startsWith("{\"label\":\"server\",\"subject\":\"CN=host,O=Example,C=DE\","));
    assertTrue(shown.contains("\"keyAlgorithm\":\"EC\",\"keySize\":256,\"privateKey\":true,"));
    assertTrue(shown.endsWith("\"default\":true,\"chain\":[]}\n"));
  }

  @Test
  void trustTellsJsonInOneOrder() {
    selfSign("server");

    assertEquals(
        "{\"label\":\"server\",\"trusted\":false}\n",
        Vosmar.run("key", "trust", file, "server", "--off", "--json").out());
  }

  @Test
  void selfSignTakesTheKeyTypeDaysAndDigest() {
    Vosmar.Result made =
        selfSign("server", "--key", "rsa:3072", "--days", "1", "--signature", "sha512");

    assertEquals(0, made.exitCode(), made.err());
    assertTrue(made.out().contains("Key size:    3072\n"), made.out());
    assertTrue(made.out().toLowerCase().contains("sha512"), made.out());
  }

  @Test
  void selfSignRefusesNamesAndKeysThatThereAreNot() {
    assertEquals(
        new Vosmar.Result(2, "", "vosmar: EC keys have 256, 384 or 521 bits, not 255\n"),
        selfSign("server", "--key", "ec:255"));
    assertEquals(
        2,
        Vosmar.run("cert", "self-sign", file, "server", "--subject", "host").exitCode());
    assertEquals("(empty)\n", Vosmar.run("key", "list", file).out());
  }

  @Test
  void extractWritesTheCertificate() throws Exception {
    Path target = folder.resolve("server.pem");
    selfSign("server");

    Vosmar.Result result = Vosmar.run("cert", "extract", file, "server", "--out", target);

    assertEquals(new Vosmar.Result(0, "wrote " + target + "\n", ""), result);
    assertTrue(Files.readString(target).startsWith("-----BEGIN CERTIFICATE-----\n"));
  }

  @Test
  void exportWritesAPfxFileThatOpensslAndKeytoolRead() throws Exception {
    Path target = folder.resolve("server.p12");
    selfSign("server");
    selfSign("other");

    Vosmar.Result result =
        Vosmar.run(
            "pfx", "export", file, "server", "other", "-o", target,
            "--pfx-password-env", "PFX_PWD");

    assertEquals(new Vosmar.Result(0, "wrote " + target + "\n", ""), result);
    String openssl =
        Programs.run(
            "openssl", "pkcs12", "-in", target, "-passin", "pass:pfx horse 3!", "-nodes", "-info");
    assertTrue(openssl.contains("friendlyName: server"), openssl);
    assertTrue(openssl.contains("friendlyName: other"), openssl);
    assertTrue(openssl.contains("-----BEGIN PRIVATE KEY-----"), openssl);
    String keytool =
        Programs.run(
            Programs.jdk("keytool"), "-list", "-keystore", target, "-storepass", "pfx horse 3!");
    assertTrue(keytool.contains("server, "), keytool);
    assertTrue(keytool.contains("PrivateKeyEntry"), keytool);
  }

  @Test
  void anEntryIsMarkedAndDeleted() {
    selfSign("server");

    assertEquals(
        "the default key is server\n", Vosmar.run("key", "default", file, "server").out());
    assertEquals(
        "server is trusted no longer\n",
        Vosmar.run("key", "trust", file, "server", "--off").out());
    String shown = Vosmar.run("key", "show", file, "server").out();
    assertTrue(shown.contains("Trusted:     no\nDefault:     yes\n"), shown);

    assertEquals("deleted server\n", Vosmar.run("key", "delete", file, "server").out());

    assertEquals("(empty)\n", Vosmar.run("key", "list", file).out());
  }

  @Test
  void aRequestWaitsUnderItsLabelUntilItIsDeleted() throws Exception {
    Path request = folder.resolve("server.csr");

    assertEquals(
        "wrote " + request + "\n",
        Vosmar.run(
                "cert", "request", file, "www", "--subject", "CN=www.example.com", "--key",
                "ec:256", "--out", request)
            .out());

    assertEquals("www (pending request)\n", Vosmar.run("key", "list", file).out());
    String shown = Vosmar.run("key", "show", file, "www", "--request").out();
    assertTrue(shown.contains("Kind:        pending request\n"), shown);
    assertTrue(shown.contains("Subject:     CN=www.example.com\n"), shown);
    String openssl =
        Programs.run("openssl", "req", "-in", request, "-noout", "-verify", "-subject");
    assertTrue(openssl.contains("CN = www.example.com"), openssl);
    Path again = folder.resolve("again.csr");
    Vosmar.run("cert", "extract", file, "www", "--request", "--out", again);
    assertEquals(Files.readString(request), Files.readString(again));
    assertEquals(
        new Vosmar.Result(2, "", "vosmar: a request is written in Base64\n"),
        Vosmar.run("cert", "extract", file, "www", "--request", "--der", "--out", again));
    assertEquals(
        "deleted www\n", Vosmar.run("key", "delete", file, "www", "--request").out());
    assertEquals("(empty)\n", Vosmar.run("key", "list", file).out());
  }

  private Vosmar.Result selfSign(String label, String... options) {
    List<Object> arguments =
        new ArrayList<>(
            List.of("cert", "self-sign", file, label, "--subject", "CN=host,O=Example,C=DE"));
    if (!List.of(options).contains("--key")) {
      arguments.addAll(List.of("--key", "ec:256"));
    }
    arguments.addAll(List.of(options));
    return Vosmar.run(arguments.toArray());
  }
}
