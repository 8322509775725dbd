# Writes the migrations of src/server/migrations/ into one C++ file of the server (BuiltInMigrations),
# so the server needs no files beside it: cmake -DOUT=file.cpp -DDIR=folder -P embed_migrations.cmake
file(GLOB files RELATIVE ${DIR} ${DIR}/*.sql)
list(SORT files)
set(body "#include \"server/migrations.h\"\n\nconst std::vector<Migration>& BuiltInMigrations() {\n    static const std::vector<Migration> migrations{\n")
foreach(name ${files})
  string(REGEX MATCH "^[0-9]+" number ${name})
  string(REGEX REPLACE "^0+([0-9])" "\\1" version ${number})
  file(READ ${DIR}/${name} sql)
  string(APPEND body "        {${version}, \"${name}\", R\"migration(${sql})migration\"},\n")
endforeach()
string(APPEND body "    };\n    return migrations;\n}\n")
file(WRITE ${OUT}.new "${body}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
