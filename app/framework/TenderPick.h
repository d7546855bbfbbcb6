#pragma once
// The statement of the tender pick (number, subject on one line, awarding body), as the
// search dialog takes it: the commas inside the subject's expression written as "¥".

#include <Dialect.h>

#include <QString>

QString tenderPickStatement(const zelmor::ado::Dialect &dialect);
