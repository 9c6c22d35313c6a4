#pragma once
// The user's certificate folder as the signers of the suite's library read it: the folder
// "CarpetaCertificados" and the password "ClaveCertificadoFirmaElectronica" (kept encrypted)
// of the user's INI section ("Configuración " + the Windows user name).
#include "platform/comlib/CertificadosUsuario.h"

TAlmacenCertificados AlmacenCertificadosDelUsuario();

// Makes the signers read the user's folder, unless another store was installed already.
void InstalarAlmacenCertificadosDelUsuario();
