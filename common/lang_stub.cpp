// Language texts of the build are added beside this file.
