#pragma once
// A printer whose print jobs are PDF files, for unattended runs and tests: when the
// environment variable KRM_CARPETA_IMPRESORA_PDF names a folder, the document program's only
// printer is "PDF" and each of its jobs is written to that folder, as sent, as "trabajo-N.pdf"
// (N from 1, the first number not yet used).
void UsarImpresoraArchivoPDFSiSePide();
