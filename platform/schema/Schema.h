#pragma once
// The schema machinery in one include: parse, render, apply.

#include "Engine.h"
#include "SchemaApplier.h"
#include "SchemaModel.h"
#include "SchemaParser.h"
#include "SqlBuilder.h"
#include "TypeRenderer.h"
