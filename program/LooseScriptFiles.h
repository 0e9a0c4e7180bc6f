#pragma once

#include "qz/script/IScriptFileSource.h"

/// Scripts read as loose files below the program's working folder, until the data packages
/// are mounted by the file system of the engine.
class LooseScriptFiles : public qz::script::IScriptFileSource
{
public:
    bool readFile(const qz::string::DynamicString& name, qz::container::Vector<char>& contents) override;
    bool fileExists(const qz::string::DynamicString& name) override;
};
