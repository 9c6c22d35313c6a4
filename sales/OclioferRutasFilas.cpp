// TfOCLIOFER: the rows of the auxiliary route: the defaults of new operations, components,
// alternatives and margin lines, what follows their posts, their deletion and Ctrl+Delete.
#include "sales/Ocliofer.h"

#include "platform/db/DataSet.h"

void TfOCLIOFER::TableBeforeInsert(TDataSet *) {}

void TfOCLIOFER::Table15BeforeInsert() {}

void TfOCLIOFER::TableNewRecord(TDataSet *) {}

void TfOCLIOFER::Table12BeforeEdit() {}

void TfOCLIOFER::Table13BeforeEdit() {}

void TfOCLIOFER::Table14BeforeEdit() {}

void TfOCLIOFER::TableAfterPost(TDataSet *) {}

void TfOCLIOFER::Table12BeforeDelete() {}

void TfOCLIOFER::Table12AfterDelete() {}

void TfOCLIOFER::Table13BeforeDelete() {}

void TfOCLIOFER::Table13AfterDelete() {}

void TfOCLIOFER::Table14BeforeDelete() {}

void TfOCLIOFER::Table14AfterDelete() {}

void TfOCLIOFER::DBGridKeyDown(QObject *, int &, Qt::KeyboardModifiers) {}

void TfOCLIOFER::DBGrid5KeyDown(QObject *, int &, Qt::KeyboardModifiers) {}
