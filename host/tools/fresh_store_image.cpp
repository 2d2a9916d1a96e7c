// Writes the bytes of a fresh store (every step of the schema run on an empty database) as C++
// source to the file named, for a store in memory to start as a copy of (host/store_image.hpp).
#include <cstdio>
#include <exception>
#include <fstream>
#include <vector>

#include "host/sqlite_db.hpp"
#include "host/store_schema.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fresh_store_image OUT.inc\n");
        return 2;
    }
    try {
        host::sqlite::Connection db = host::sqlite::Connection::openInMemory();
        host::store_schema::migrate(db);
        const std::vector<unsigned char> image = db.image();
        std::ofstream out(argv[1]);
        out << "// Made by host/tools/fresh_store_image.cpp when the program was built.\n"
               "namespace host::store_image {\n"
               "inline constexpr unsigned char kFreshStoreImage[] = {";
        for (size_t i = 0; i < image.size(); ++i)
            out << (i == 0 ? "\n" : i % 32 ? "," : ",\n") << int(image[i]);
        out << "};\n}  // namespace host::store_image\n";
        out.close();
        if (!out) {
            std::fprintf(stderr, "fresh_store_image: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fresh_store_image: %s\n", e.what());
        return 1;
    }
    return 0;
}
