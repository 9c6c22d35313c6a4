#pragma once
// Secrets the program must send on (mail passwords, certificate passwords) are stored
// encrypted: AES-256-GCM with a random key kept in a file outside the database, and a fixed
// mark in front of every encrypted value ("KRMSEC1:" followed by base64 of the nonce, the
// encrypted text and the tag).
//
// The key file is, in this order: ArchivoClaveSecretos when set; the INI key
// "ArchivoClaveSecretos" of the section "Configuración" of the INI file in use (the one
// ArchivoINISecretos names); else
// "ClaveSecretos.key" in the user's configuration folder. It is made on first use with
// permissions 0600 (its folder 0700). Workstations that share a database share the key by
// pointing the setting at one file.
#include <QString>

#include <functional>

// Override of the key file's path (tests and unattended installations); empty: as above.
extern QString ArchivoClaveSecretos;
// The INI file in use. The program links it to its configuration's INI file when its values
// are defined; unset or empty, no INI file is consulted.
std::function<QString()> &ArchivoINISecretos();

// The marked, encrypted text; the empty text stays empty. Throws std::runtime_error when the
// key cannot be read or made.
QString CifrarSecreto(const QString &Claro);
// The clear text of a marked value; a value without the mark is returned as is. A marked
// value that does not decrypt with the key (another key, changed text) gives the empty text.
QString DescifrarSecreto(const QString &Guardado);
// True when the value carries the mark.
bool EsSecretoCifrado(const QString &Valor);
