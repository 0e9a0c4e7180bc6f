#pragma once
int utilValue();
