// Entry point of the game program. It runs from the folder that holds data/ and config/.
int main(int, char**)
{
    return 0;
}
